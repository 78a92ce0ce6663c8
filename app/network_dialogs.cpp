#include "app/network_dialogs.h"

#include "common/forms/edit_modes.h"
#include "common/files/folders.h"
#include "common/message_helpers.h"
#include "common/files/path_texts.h"
#include "common/services.h"
#include "common/ui/dialog_frame.h"
#include "common/ui/edit_binding.h"
#include "common/ui/form_sizing.h"
#include "common/ui/list_helpers.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

QListWidget* makeList(QWidget* parent, const QString& name) {
    auto* lb = new QListWidget(parent);
    lb->setObjectName(name);
    lb->setSelectionMode(QAbstractItemView::SingleSelection);
    return lb;
}

QString currentDbText() {
    return DataRec.drDatabaseName.isEmpty()
               ? QStringLiteral("Welcome to %1").arg(PgmRec.PgmName)
               : QStringLiteral("You are currently in database \"%1\"").arg(DataRec.drDatabaseName);
}

QString wishToText(const QString& design, const QString& wishTo) {
    QString text = design;
    const int at = text.indexOf(QLatin1Char('?'));
    if (at >= 0)
        text.replace(at, 1, wishTo);
    return text;
}

// The path-file of the selected item ("" when none is selected).
QString selectedPF(const QListWidget* lb, const StringList& pfs) {
    const int row = lbGetSelectedIndex(lb);
    if (row < 0)
        return {};
    const int index = lb->item(row)->data(Qt::UserRole).toInt();
    return index >= 0 && index < pfs.count() ? pfs[index] : QString();
}

bool hasSelection(const QListWidget* lb) { return !lb->selectedItems().isEmpty(); }

}  // namespace

void ntLoadDbListBox(QLabel* label, QListWidget* lb, const StringList& dbPFs) {
    lbClear(lb);
    if (dbPFs.count() == 0)
        return;
    QString root = fiGetVolumeRoot(dbPFs[0]);
    while (root.endsWith(QLatin1Char(':')) || root.endsWith(QLatin1Char('\\')))
        root.chop(1);
    label->setText(QStringLiteral("Databases in  ") + (ntIsUNCPath(dbPFs[0]) ? QString() : QStringLiteral("Drive ")) +
                   root);
    for (int i = 0; i < dbPFs.count(); ++i)
        lbAddStrObj(lb, paGetDbNameFromDbPF(dbPFs[i]), i);
    lbSelectFirst(lb);
}

// --- Both choosing dialogs ---------------------------------------------------------------

TdbSelNetFm::TdbSelNetFm(const QString& name, QWidget* parent) : QDialog(parent) {
    setObjectName(name);
    setWindowTitle(QStringLiteral("Select Database"));
    const DialogFrame frame = makeDialogFrame(this, QStringLiteral("aScaledLayout"), QStringLiteral("bgPanel"));
    m_panel = frame.bgPanel;
    m_body = frame.body;
    CurrentDBLbl = makeLabel(m_panel, QStringLiteral("CurrentDBLbl"), QStringLiteral("You are currently in database: ???"));
    WishToLbl = makeLabel(m_panel, QStringLiteral("WishToLbl"), QStringLiteral("Please select the database you wish to ?."));
    m_body->addWidget(CurrentDBLbl);
    m_body->addWidget(WishToLbl);
}

void TdbSelNetFm::addButtons(QSize designSize) {
    OKBtn = makeDialogButton(m_panel, QStringLiteral("OKBtn"), QStringLiteral("   Select"), QStringLiteral("OK"));
    OKBtn->setDefault(true);
    CancelBtn = makeDialogButton(m_panel, QStringLiteral("CancelBtn"), QStringLiteral("     Cancel"), QStringLiteral("Cancel"));
    addButtonRow(m_body, {OKBtn, CancelBtn});
    connect(OKBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, &TdbSelNetFm::CancelBtnClick);
    fmSizeDialog(this, designSize);
}

void TdbSelNetFm::showLabels() {
    WishToLbl->setText(wishToText(WishToLbl->text(), FWishToMsg));
    CurrentDBLbl->setText(currentDbText());
}

void TdbSelNetFm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TdbSelNetFm::CancelBtnClick() {
    FResult = dbSelectCancel;
    reject();
}

// --- One list ---------------------------------------------------------------------------

TdbSelNet1Fm::TdbSelNet1Fm(QWidget* parent) : TdbSelNetFm(QStringLiteral("TdbSelNet1Fm"), parent) {
    LBLbl = makeLabel(panel(), QStringLiteral("LBLbl"), QStringLiteral("Databases on ???"));
    LB = makeList(panel(), QStringLiteral("LB"));
    body()->addWidget(LBLbl);
    body()->addWidget(LB);
    connect(LB, &QListWidget::itemDoubleClicked, this, [this] { OkBtnClick(); });
    addButtons(QSize(380, 330));
}

void TdbSelNet1Fm::FormShow() {
    showLabels();
    ntLoadDbListBox(LBLbl, LB, FDbPFSL);
    LB->setFocus();
    viBusyOff();
}

void TdbSelNet1Fm::OkBtnClick() {
    FSelectedDBPF = selectedPF(LB, FDbPFSL);
    if (FSelectedDBPF.isEmpty())
        return;
    FResult = dbSelectOK;
    accept();
}

// --- Two lists --------------------------------------------------------------------------

TdbSelNet2Fm::TdbSelNet2Fm(QWidget* parent) : TdbSelNetFm(QStringLiteral("TdbSelNet2Fm"), parent) {
    NetworkLbl = makeLabel(panel(), QStringLiteral("NetworkLbl"), QStringLiteral("Databases on Network Server"));
    lbNetwork = makeList(panel(), QStringLiteral("lbNetwork"));
    LocalLbl = makeLabel(panel(), QStringLiteral("LocalLbl"), QStringLiteral("Databases on this Computer"));
    lbLocal = makeList(panel(), QStringLiteral("lbLocal"));
    for (QWidget* w : {static_cast<QWidget*>(NetworkLbl), static_cast<QWidget*>(lbNetwork),
                       static_cast<QWidget*>(LocalLbl), static_cast<QWidget*>(lbLocal)})
        body()->addWidget(w);
    for (QListWidget* lb : {lbNetwork, lbLocal}) {
        connect(lb, &QListWidget::itemDoubleClicked, this, [this] { OkBtnClick(); });
        lb->installEventFilter(this);
    }
    addButtons(QSize(380, 430));
}

bool TdbSelNet2Fm::eventFilter(QObject* watched, QEvent* event) {
    // Entering one list unselects the other.
    if (event->type() == QEvent::FocusIn) {
        if (watched == lbNetwork)
            lbUnselect(lbLocal);
        else if (watched == lbLocal)
            lbUnselect(lbNetwork);
    }
    return QDialog::eventFilter(watched, event);
}

void TdbSelNet2Fm::FormShow() {
    showLabels();
    ntLoadDbListBox(LocalLbl, lbLocal, FLocalDBPFSL);
    ntLoadDbListBox(NetworkLbl, lbNetwork, FNetworkDBPFSL);
    lbUnselect(lbLocal);
    lbSelectFirst(lbNetwork);
    lbNetwork->setFocus();
    viBusyOff();
}

void TdbSelNet2Fm::OkBtnClick() {
    if (!hasSelection(lbLocal)) {
        FSelectedDBPF = selectedPF(lbNetwork, FNetworkDBPFSL);
        FUseLocalOrNetworkData = ntUseNetworkData;
    } else {
        FSelectedDBPF = selectedPF(lbLocal, FLocalDBPFSL);
        FUseLocalOrNetworkData = ntUseLocalData;
    }
    if (FSelectedDBPF.isEmpty())
        return;
    FResult = dbSelectOK;
    accept();
}

// --- Network Client Setup ---------------------------------------------------------------

TntEdDBPathFm::TntEdDBPathFm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TntEdDBPathFm"));
    setWindowTitle(QStringLiteral("Network Client Setup"));
    const DialogFrame frame = makeDialogFrame(this, QStringLiteral("aScaledLayout"), QStringLiteral("bgPanel"));
    Label24 = makeLabel(frame.bgPanel, QStringLiteral("Label24"),
                        QStringLiteral("To connect to a Quorvane Analyzer database on a network server, please enter "
                                       "the path to the Quorvane Analyzer Databases folder"));
    ServerEditLbl = makeLabel(frame.bgPanel, QStringLiteral("ServerEditLbl"),
                              QStringLiteral("Path to Quorvane Analyzer Databases on Network Server"));
    ServerNameEdit = new QLineEdit(frame.bgPanel);
    ServerNameEdit->setObjectName(QStringLiteral("ServerNameEdit"));
    EditModeBinding::attach(ServerNameEdit, edIPOrHost, kntServerPathMaxLength);
    ServerNameEdit->setMaxLength(kntServerPathMaxLength);
    ServerEditLbl->setBuddy(ServerNameEdit);
    for (QWidget* w : {static_cast<QWidget*>(Label24), static_cast<QWidget*>(ServerEditLbl),
                       static_cast<QWidget*>(ServerNameEdit)})
        frame.body->addWidget(w);
    OKBtn = makeDialogButton(frame.bgPanel, QStringLiteral("OKBtn"), QStringLiteral("OK"), QStringLiteral("OK"));
    OKBtn->setDefault(true);
    CancelBtn = makeDialogButton(frame.bgPanel, QStringLiteral("CancelBtn"), QStringLiteral("     Cancel"),
                                 QStringLiteral("Cancel"));
    HelpBtn = makeDialogButton(frame.bgPanel, QStringLiteral("HelpBtn"), QStringLiteral("   Help"), QStringLiteral("Help"));
    addButtonRow(frame.body, {OKBtn, CancelBtn, HelpBtn});
    connect(OKBtn, &QPushButton::clicked, this, &TntEdDBPathFm::HandleOKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpBtn, &QPushButton::clicked, this, [] { ntShowNetworkHelp(); });
    fmSizeDialog(this, QSize(520, 240));
    FOk = false;
}

void TntEdDBPathFm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TntEdDBPathFm::FormShow() {
    // The edit starts empty; the last user's id stays as stored.
    FPCR.ServerDataPath.clear();
    ServerNameEdit->setText(FPCR.ServerDataPath);
    ServerNameEdit->setFocus();
    viBusyOff();
}

void TntEdDBPathFm::HandleOKBtnClick() {
    const QString path = ServerNameEdit->text().trimmed();
    const QString problem = ntCheckServerPathEntry(path);
    if (!problem.isEmpty()) {
        viInfo(problem);
        return;
    }
    FPCR.ServerDataPath = path;
    ntSaveNetworkSettings(FPCR);
    FOk = true;
    accept();
}

// --- Running them -----------------------------------------------------------------------

TdbSelectNewDb ExecSelNet1(TntUseLocalOrNetworkData location, const QString& wishTo, const StringList& dbPFs,
                           QString& selectedPF) {
    viBusyOn();
    TdbSelNet1Fm fm(QApplication::activeWindow());
    fm.FWishToMsg = wishTo;
    fm.FUseLocalOrNetworkData = location;
    fm.FDbPFSL = dbPFs;
    fm.exec();
    if (fm.FResult == dbSelectOK)
        selectedPF = fm.FSelectedDBPF;
    return fm.FResult;
}

TdbSelectNewDb ExecSelNet2(const QString& wishTo, const StringList& localPFs, const StringList& networkPFs,
                           TntUseLocalOrNetworkData& location, QString& selectedPF) {
    viBusyOn();
    TdbSelNet2Fm fm(QApplication::activeWindow());
    fm.FWishToMsg = wishTo;
    fm.FUseLocalOrNetworkData = location;
    fm.FLocalDBPFSL = localPFs;
    fm.FNetworkDBPFSL = networkPFs;
    fm.exec();
    if (fm.FResult == dbSelectOK) {
        selectedPF = fm.FSelectedDBPF;
        location = fm.FUseLocalOrNetworkData;
    }
    return fm.FResult;
}

bool ExecEdDBPath(TntConfigRec& rec) {
    viBusyOn();
    TntEdDBPathFm fm(QApplication::activeWindow());
    fm.FPCR = rec;
    fm.exec();
    if (fm.FOk)
        rec = fm.FPCR;
    return fm.FOk;
}

void installNetworkDialogs() {
    NetworkServices& s = networkServices();
    s.execSelNet1 = ExecSelNet1;
    s.execSelNet2 = ExecSelNet2;
    s.execEdDBPath = ExecEdDBPath;
}
