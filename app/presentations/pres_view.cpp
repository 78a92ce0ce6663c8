/*
 * Shows a presentation page by page from the cfPres table of its own database, and offers a
 * chooser for going straight to a page. ShowPage reads a page with both neighbours and fills the
 * captions and the picture; move turns one page and then carries out the jump of the page it
 * reached. FThisPresIndex is the state the viewer's methods share, and it is negative until a page
 * has been shown. The viewer reports back through its result (1 for Analyzer, 2 for End or a jump
 * that closes it) and through cfRec, which keeps the neighbouring page numbers. The chooser
 * borrows the viewer's open connection.
 */
#include "app/presentations/pres_view.h"

#include "app/presentations/pres_jumps.h"
#include "common/forms/message_questions.h"
#include "common/message_helpers.h"
#include "common/picture/picture_decode.h"
#include "database/sql_builders.h"
#include "state/cf_recs.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPushButton* button(const char* name, const QString& text, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    // Without focus or auto-default the buttons don't take Enter or the arrow keys, which
    // keyPressEvent needs for turning pages.
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QLabel* label(const char* name, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

// These texts are more than captions: ShowPage compares a button's text with them to decide
// whether it is enabled.
const QString kStart = QStringLiteral("Start of Presentation");
const QString kEnd = QStringLiteral("End of Presentation");

QImage pagePicture(const QByteArray& blob) {
    QImage img;
    if (!piDecodePicture(blob, img))
        return QImage();  // an empty picture; the page still works
    return img;
}

}  // namespace

bool ReadPresPage(SqliteDb& db, int presNum, TPresPageRow& row) {
    // Cleared first, so that after a false result no values of an earlier page are left in the
    // row.
    row = TPresPageRow{};
    SqlStatement q;
    // The tests run from left to right: no query is made on a closed database, and eof is asked
    // only after the query has opened. A closed file, a failed query and a missing page all give
    // false.
    if (!db.isOpen() ||
        !sqOpenQueryOnConnection(db, q,
                                 SqlText(QStringLiteral("SELECT PresNum, PresDesc, PresBlob, PresCoursePageNum, "
                                                        "PresJumpTo, PresSelectTab, PresSampleProp FROM cfPres "
                                                        "WHERE PresNum = ? LIMIT 1"),
                                         {SqlValue(static_cast<qint64>(presNum))})) ||
        q.eof())
        return false;
    row.PresNum = q.asInt(QStringLiteral("PresNum"));
    row.PresDesc = q.asStr(QStringLiteral("PresDesc"));
    row.PresBlob = q.asBlob(QStringLiteral("PresBlob"));
    row.PresCoursePageNum = q.asStr(QStringLiteral("PresCoursePageNum"));
    row.PresJumpTo = q.asInt(QStringLiteral("PresJumpTo"));
    row.PresSelectTab = q.asInt(QStringLiteral("PresSelectTab"));
    row.PresSampleProp = q.asInt(QStringLiteral("PresSampleProp"));
    return true;
}

int PresLastPageNum(SqliteDb& db) {
    SqlStatement q;
    if (!db.isOpen() ||
        !sqOpenQueryOnConnection(db, q, SqlText(QStringLiteral("SELECT PresNum FROM cfPres ORDER BY rowid DESC LIMIT 1"))) ||
        q.eof())
        return -1;
    return q.asInt(QStringLiteral("PresNum"));
}

// --- The viewer ----------------------------------------------------------------------

TcfPresViewFm::TcfPresViewFm(int initPresIndex, const QString& presName, const QRect& bounds, QWidget* parent)
    : QDialog(parent), FInitPresIndex(initPresIndex), FPresName(presName), FBounds(bounds) {
    setObjectName(QStringLiteral("TcfPresViewFm"));
    auto* presViewPanel = new QWidget(this);
    presViewPanel->setObjectName(QStringLiteral("PresViewPanel"));
    PresImage = label("PresImage", presViewPanel);
    PresImage->setAlignment(Qt::AlignCenter);
    // The picture is stretched to the label's size, without keeping its proportions.
    PresImage->setScaledContents(true);
    auto* pv = new QVBoxLayout(presViewPanel);
    pv->setContentsMargins(0, 0, 0, 0);
    pv->addWidget(PresImage);

    auto* basePanel = new QWidget(this);
    basePanel->setObjectName(QStringLiteral("BasePanel"));
    auto* threeBtnPanel = new QWidget(basePanel);
    threeBtnPanel->setObjectName(QStringLiteral("ThreeBtnPanel"));
    EndBtn = button("EndBtn", QStringLiteral("End"), threeBtnPanel);
    AnalyzerBtn = button("AnalyzerBtn", QStringLiteral("Analyzer"), threeBtnPanel);
    cfPresViewJumpBtn = button("cfPresViewJumpBtn", QStringLiteral("Pages"), threeBtnPanel);
    PresPersonBtn = button("PresPersonBtn", QStringLiteral("Presenter"), threeBtnPanel);
    auto* three = new QHBoxLayout(threeBtnPanel);
    for (QPushButton* b : {EndBtn, AnalyzerBtn, cfPresViewJumpBtn, PresPersonBtn})
        three->addWidget(b);
    auto* twoBtnPanel = new QWidget(basePanel);
    twoBtnPanel->setObjectName(QStringLiteral("TwoBtnPanel"));
    cfPresViewPrevBtn = button("cfPresViewPrevBtn", QStringLiteral("Previous"), twoBtnPanel);
    cfPresViewNextBtn = button("cfPresViewNextBtn", QStringLiteral("Next"), twoBtnPanel);
    auto* two = new QHBoxLayout(twoBtnPanel);
    two->addWidget(cfPresViewPrevBtn);
    two->addWidget(cfPresViewNextBtn);
    auto* thisLblPanel = new QWidget(basePanel);
    thisLblPanel->setObjectName(QStringLiteral("ThisLblPanel"));
    ThisLbl = label("ThisLbl", thisLblPanel);
    PageLbl = label("PageLbl", thisLblPanel);
    CourseLbl = label("CourseLbl", thisLblPanel);
    auto* labels = new QVBoxLayout(thisLblPanel);
    labels->addWidget(CourseLbl);
    labels->addWidget(ThisLbl);
    labels->addWidget(PageLbl);
    auto* base = new QHBoxLayout(basePanel);
    base->addWidget(threeBtnPanel);
    // The label panel has the only stretch factor in this row, so it takes the spare width between
    // the two button groups.
    base->addWidget(thisLblPanel, 1);
    base->addWidget(twoBtnPanel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(presViewPanel, 1);
    layout->addWidget(basePanel);

    PresPersonBtn->hide();
    connect(cfPresViewNextBtn, &QPushButton::clicked, this, [this] { NextClick(); });
    connect(cfPresViewPrevBtn, &QPushButton::clicked, this, [this] { PrevClick(); });
    connect(cfPresViewJumpBtn, &QPushButton::clicked, this, [this] { JumpBtnClick(); });
    connect(AnalyzerBtn, &QPushButton::clicked, this, [this] { AnalyzerBtnClick(); });
    connect(EndBtn, &QPushButton::clicked, this, [this] { EndBtnClick(); });

    // Open at once, so that a test or a caller can turn pages before showing.
    if (FBounds.isValid())
        setGeometry(FBounds);
    PresVars.presSelectedPresentationName = FPresName;
    PresVars.SelectedPresPF = PresDatabasePF(FPresName);
    // OpenExisting reports a missing file as a failure. The dialog is still built then;
    // ReadPresPage tests the connection and finds no page.
    FOpened = FPresConnection.open(PresVars.SelectedPresPF, DbOpenMode::OpenExisting);
    if (!FOpened)
        viInfo(QStringLiteral("The presentation file \"%1\" could not be opened.").arg(PresVars.SelectedPresPF));
}

void TcfPresViewFm::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (FShown)
        return;
    FShown = true;
    // A caller may have shown a page before the dialog became visible; that page is kept.
    if (FThisPresIndex < 0)
        ShowPage(FInitPresIndex);
}

bool TcfPresViewFm::ShowPage(int n) {
    TPresPageRow row;
    // The page is read before any member changes, so a missing one leaves the present page and its
    // neighbours as they were, and move can stop on the false result.
    if (!ReadPresPage(FPresConnection, n, row)) {
        viInfoNoBeep(QStringLiteral("No presentation screens exist"));
        return false;
    }
    FThisPresIndex = row.PresNum;
    TPresPageRow other;
    // Page 0 has no page before it, and a gap in the numbers counts as the start too. -1 marks the
    // missing neighbour, and its jump of 0 means no jump.
    if (FThisPresIndex == 0 || !ReadPresPage(FPresConnection, FThisPresIndex - 1, other)) {
        FPrevPresIndex = -1;
        FPrevJumpTo = 0;
        FPrevSelectTab = 0;
        FPrevDesc = kStart;
        FPrevSampleProp = 0;
    } else {
        FPrevPresIndex = other.PresNum;
        FPrevJumpTo = other.PresJumpTo;
        FPrevSelectTab = other.PresSelectTab;
        FPrevDesc = other.PresDesc;
        FPrevSampleProp = other.PresSampleProp;
    }
    FPageNum = row.PresCoursePageNum;
    FThisJumpTo = row.PresJumpTo;
    FThisSelectTab = row.PresSelectTab;
    FThisDesc = row.PresDesc;
    FThisSampleProp = row.PresSampleProp;
    // If the last page is 11, page 11 gets -1 and the end text without a further read, while page
    // 10 reads page 11 for its caption and jump.
    if (FThisPresIndex >= PresLastPageNum(FPresConnection) ||
        !ReadPresPage(FPresConnection, FThisPresIndex + 1, other)) {
        FNextPresIndex = -1;
        FNextJumpTo = 0;
        FNextSelectTab = 0;
        FNextDesc = kEnd;
        FNextSampleProp = 0;
    } else {
        FNextPresIndex = other.PresNum;
        FNextJumpTo = other.PresJumpTo;
        FNextSelectTab = other.PresSelectTab;
        FNextDesc = other.PresDesc;
        FNextSampleProp = other.PresSampleProp;
    }
    cfPresViewPrevBtn->setText(FPrevDesc);
    // Disabling stops the mouse only: the keys call move directly and rely on ShowPage to refuse a
    // missing page.
    cfPresViewPrevBtn->setEnabled(FPrevDesc.trimmed() != kStart);
    cfPresViewNextBtn->setText(FNextDesc);
    cfPresViewNextBtn->setEnabled(FNextDesc.trimmed() != kEnd);
    CourseLbl->setText(QStringLiteral("Course: %1").arg(FPresName));
    ThisLbl->setText(QStringLiteral("Topic: %1").arg(FThisDesc));
    PageLbl->setText(QStringLiteral("Page: %1").arg(FPageNum));
    setWindowTitle(row.PresDesc);
    FImage = pagePicture(row.PresBlob);
    // An empty pixmap clears the previous page's picture when this page has none that can be
    // decoded.
    PresImage->setPixmap(FImage.isNull() ? QPixmap() : QPixmap::fromImage(FImage));
    return true;
}

void TcfPresViewFm::move(int by) {
    // No page has been shown yet, so there is nothing to count from.
    if (FThisPresIndex < 0)
        return;
    // After this call the FThis and FNext members describe the page arrived at, and it is that
    // page's jump that runs below.
    if (!ShowPage(FThisPresIndex + by))
        return;
    cfRec.NextPresIndex = FNextPresIndex;
    cfRec.PrevPresIndex = FPrevPresIndex;
    const int jump = FThisJumpTo;
    if (jump == cfJtNextPresScn)
        return;
    // The jump itself is left to the owner's callback; with none set, the page flow below goes on
    // unchanged.
    if (runJump)
        runJump(jump, FThisSelectTab, FThisSampleProp);
    if (PresJumpIsEditor(jump)) {
        // After an editor the course goes on one page, that page's jump not run.
        if (ShowPage(FThisPresIndex + by)) {
            cfRec.NextPresIndex = FNextPresIndex;
            cfRec.PrevPresIndex = FPrevPresIndex;
        }
        return;
    }
    // A jump to a page of the main window closes the viewer. The numbers put into cfRec above
    // remain as the record of where the presentation stood.
    done(2);
}

void TcfPresViewFm::NextClick() { move(1); }
void TcfPresViewFm::PrevClick() { move(-1); }

void TcfPresViewFm::keyPressEvent(QKeyEvent* e) {
    // The page keys return without calling the base class, since QDialog would use Enter to press
    // a default button. Other keys, Escape among them, keep their usual effect.
    switch (e->key()) {
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_PageDown:
    case Qt::Key_Return:
    case Qt::Key_Enter: NextClick(); return;
    case Qt::Key_Up:
    case Qt::Key_PageUp:
    case Qt::Key_Left: PrevClick(); return;
    default: break;
    }
    QDialog::keyPressEvent(e);
}

void TcfPresViewFm::JumpBtnClick() {
    int chosen = FThisPresIndex;
    // Cancel leaves the page as it is. A chosen page is only shown: its jump does not run and
    // cfRec is not updated, unlike in move.
    if (ExecutePresScn(FPresConnection, FThisPresIndex, chosen, geometry()))
        ShowPage(chosen);
}

void TcfPresViewFm::AnalyzerBtnClick() {
    // PresentationRunning is not touched, so only the flag for the main window changes; result 1
    // tells this way out from the others.
    cfRec.PresentationRunningTabFormShowing = true;
    done(1);
}

void TcfPresViewFm::EndBtnClick() {
    // Declining keeps the viewer open with both flags unchanged.
    if (!viYesNo(QStringLiteral("End the presentation")))
        return;
    cfRec.PresentationRunningTabFormShowing = false;
    cfRec.PresentationRunning = false;
    done(2);
}

// --- The page chooser ------------------------------------------------------------------

TcfPresScnFm::TcfPresScnFm(SqliteDb& connection, int initPresIndex, const QRect& bounds, QWidget* parent)
    : QDialog(parent), FInitPresIndex(initPresIndex), FPresIndex(initPresIndex), FPresConnection(connection) {
    setObjectName(QStringLiteral("TcfPresScnFm"));
    if (bounds.isValid())
        setGeometry(bounds);
    LB = new QListWidget(this);
    LB->setObjectName(QStringLiteral("LB"));
    Image = label("Image", this);
    Image->setScaledContents(true);
    auto* btnPanel = new QWidget(this);
    btnPanel->setObjectName(QStringLiteral("BtnPanel"));
    SelectBtn = new QPushButton(QStringLiteral("Select"), btnPanel);
    SelectBtn->setObjectName(QStringLiteral("SelectBtn"));
    SelectBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), btnPanel);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    auto* buttons = new QHBoxLayout(btnPanel);
    buttons->addStretch();
    buttons->addWidget(SelectBtn);
    buttons->addWidget(CancelBtn);
    auto* body = new QHBoxLayout;
    body->addWidget(Image, 1);
    body->addWidget(LB);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addWidget(btnPanel);

    SqlStatement q;
    // The list row later serves as the page number, so the pages must be numbered from 0 without
    // gaps for row and picture to agree.
    if (sqOpenQueryOnConnection(FPresConnection, q,
                                SqlText(QStringLiteral("SELECT PresDesc FROM cfPres ORDER BY PresNum")))) {
        int i = 0;
        while (!q.eof()) {
            // Gives entries such as "07  Financing". The description is filled in last, so a
            // percent sign in it is not taken for a placeholder.
            LB->addItem(QStringLiteral("%1  %2").arg(i, 2, 10, QLatin1Char('0')).arg(q.asStr(QStringLiteral("PresDesc"))));
            ++i;
            q.next();
        }
    }
    // A start page outside the list selects no row.
    if (FPresIndex >= 0 && FPresIndex < LB->count())
        LB->setCurrentRow(FPresIndex);
    showPicture(FPresIndex);
    FInitialized = true;

    connect(LB, &QListWidget::itemClicked, this, [this] { LBClick(); });
    connect(LB, &QListWidget::itemDoubleClicked, this, [this] {
        // The page is taken over before the dialog closes, because the caller reads FPresIndex
        // after exec.
        LBClick();
        done(1);
    });
    connect(SelectBtn, &QPushButton::clicked, this, [this] { done(1); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(2); });
    // Ends the busy state that ExecutePresScn began before building the form, now that the list
    // and first picture are ready.
    viBusyOff();
}

void TcfPresScnFm::showPicture(int n) {
    TPresPageRow row;
    // A missing page or an undecodable picture gives a null image, which clears the label instead
    // of leaving the old picture.
    FImage = ReadPresPage(FPresConnection, n, row) ? pagePicture(row.PresBlob) : QImage();
    Image->setPixmap(FImage.isNull() ? QPixmap() : QPixmap::fromImage(FImage));
}

void TcfPresScnFm::LBClick() {
    if (LB->count() == 0 || LB->currentRow() < 0)
        return;
    FPresIndex = LB->currentRow();
    showPicture(FPresIndex);
}

bool ExecutePresScn(SqliteDb& connection, int startIndex, int& chosen, const QRect& bounds) {
    viBusyOn();
    TcfPresScnFm fm(connection, startIndex, bounds);
    // Select and a double-click end with 1. With any other result chosen keeps the caller's value;
    // Select without a click on the list returns the start page.
    if (fm.exec() != 1)
        return false;
    chosen = fm.FPresIndex;
    return true;
}
