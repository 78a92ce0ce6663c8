/*
 * Builds the users' dialogs and moves their entries between the controls, the current user
 * returned by curAgent() and that user's row in the Agents table. A dialog works on this shared
 * user in place, so a change is seen by the whole program as soon as it is stored there. The
 * editing and the choosing dialog each remember the user they began with, so that a cancel can go
 * back to it. The choice at the start runs in a fixed order: the last user is read from the user's
 * ini file, the list is shown, the password is asked, and only then is the choice written back.
 */
#include "app/user_dialogs.h"

#include "app/main_window.h"
#include "common/files/folders.h"
#include "common/halt.h"
#include "common/files/ini.h"
#include "common/message_helpers.h"
#include "common/forms/message_questions.h"
#include "common/messages.h"
#include "common/services.h"
#include "common/text/text_prims.h"
#include "common/ui/dialog_frame.h"
#include "common/ui/edit_binding.h"
#include "common/ui/file_dialogs.h"
#include "common/ui/form_sizing.h"
#include "common/ui/images.h"
#include "common/text/words.h"
#include "database/db_obj.h"
#include "database/db_row.h"
#include "database/sql_builders.h"
#include "common/picture/picture_decode.h"

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace {

// Length limit handed to the binding of every single-line edit made by textEdit; the password edit
// is made without it.
constexpr int kTextLength = 60;
constexpr int kPictureMaxWidth = 1200;

// Plain text format keeps Qt from reading a label as rich text. Some labels show what a user
// typed, such as the name and the hint in the password dialog, and a hint like "<b>cat</b>" must
// appear with its tags as typed.
QLabel* plainLabel(QWidget* parent, const QString& name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// The edit binding is attached here, so an edit made directly with new QLineEdit has neither the
// string mode nor the length limit.
QLineEdit* textEdit(QWidget* parent, const QString& name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    EditModeBinding::attach(edit, edStr, kTextLength);
    return edit;
}

// Stacks one to four widgets from top to bottom in a titled box. Adding them to the layout makes
// the box their parent, whatever parent they were created with, so the box deletes them.
QGroupBox* group(QWidget* parent, const QString& title, QWidget* a, QWidget* b = nullptr, QWidget* c = nullptr,
                 QWidget* d = nullptr) {
    auto* box = new QGroupBox(title, parent);
    auto* lay = new QVBoxLayout(box);
    for (QWidget* w : {a, b, c, d})
        if (w)
            lay->addWidget(w);
    return box;
}

// The picture bytes of a column of the current user's row (a zipped blob's main file).
QImage userPicture(const QString& column) {
    // The result is a null image when the table does not open, the user has no row, the column is
    // empty or the bytes can't be decoded. A caller can't tell these cases apart and shows an
    // empty picture for each. The image is reset after a failed decode so that nothing half read
    // is returned.
    DbRow row;
    QImage image;
    if (agOpenAgentsTbl(row) && dbLocateID(row, QStringLiteral("agID"), curAgent().agID)) {
        const QByteArray bytes = agReadPictureBlob(row, column);
        if (!bytes.isEmpty() && !piDecodePicture(bytes, image))
            image = QImage();
    }
    return image;
}

// The key and the section are used for both the read and the write in agChooseUserAtStart; both
// must name the same place, or the last user is not found at the next start.
QString lastAgentKey() { return QStringLiteral("LastAgentID"); }
QString networkSection() { return QStringLiteral("Network"); }

}  // namespace

// Lengths are counted on the first word alone: "Jonathan Miller" has 8 letters there and gives
// "Jonathan", "Maximilian Stone" has 10 and gives "MS", and "Maximilian" alone gives "Maximili".
// An empty name gives an empty nick, so callers check for a blank name first.
QString GetNick(const QString& name) {
    const QString blank = QStringLiteral(" ");
    const QString first = stExtractWord(1, name, blank);
    const QString second = stExtractWord(2, name, blank);
    if (first.size() <= 8)
        return first;
    if (second.isEmpty())
        return first.left(8);
    // Both words hold at least one character here: the first is longer than 8 and the second was
    // just found not empty, so taking their first letters is within range.
    return QString(first[0]) + second[0];
}

// ---------------------------------------------------------------------------
// Welcome

TWelcomeFm::TWelcomeFm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TWelcomeFm"));
    setWindowTitle(QStringLiteral("Welcome"));
    const DialogFrame frame = makeDialogFrame(this, QStringLiteral("aScaledLayout"), QStringLiteral("bgPanel"));
    NameEdit = textEdit(frame.bgPanel, QStringLiteral("NameEdit"));
    auto* box = group(frame.bgPanel, QStringLiteral(" Please fill in your name  "),
                      plainLabel(frame.bgPanel, QStringLiteral("NameLbl"), QStringLiteral("First and Last Name")),
                      NameEdit);
    box->setObjectName(QStringLiteral("NameGB"));
    frame.body->addWidget(box);
    OKBtn = makeDialogButton(frame.bgPanel, QStringLiteral("OKBtn"), QStringLiteral("OK"), QStringLiteral("OK"));
    OKBtn->setDefault(true);
    addButtonRow(frame.body, {OKBtn});
    connect(OKBtn, &QPushButton::clicked, this, &TWelcomeFm::okClicked);
    fmSizeDialog(this, QSize(380, 180));
    NameEdit->setFocus();
}

// A blank name never closes the dialog as accepted. The second answer halts the program, and the
// reject after it closes the dialog if the halt returns; with another answer the dialog stays open
// for a new try.
void TWelcomeFm::okClicked() {
    if (stBlank(NameEdit->text())) {
        const int answer = DialogMac(QStringLiteral("Blank Name"), QStringLiteral("You must fill in both First and Last Names"),
                                     mtWarning, {QStringLiteral("Try again"), QStringLiteral("Halt the program")}, 0,
                                     viNotBeep);
        if (answer == 2) {
            erHaltProgram();
            QDialog::reject();
        }
        return;
    }
    TAgent& cur = curAgent();
    // Initialize comes before the name and the nick are set, so that it can't wipe them. The nick
    // is made from the trimmed name.
    cur.Initialize();
    cur.agName = stTrim(NameEdit->text());
    cur.agUserName = GetNick(cur.agName);
    DbRow row;
    if (agOpenAgentsTbl(row))
        cur.AddAgentDSet(row, cur.agUserName);
    // Accepted means that a name was given, not that a row was added: the dialog closes this way
    // even if the table did not open.
    accept();
}

// Escape and the window's close box reject the dialog, so they return false as well.
bool ShowWelcome() {
    TWelcomeFm fm(QApplication::activeWindow());
    crSetDefaultCursor();
    return fm.exec() == QDialog::Accepted;
}

// ---------------------------------------------------------------------------
// User Information

TagEditFm::TagEditFm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TagEditFm"));
    setWindowTitle(QStringLiteral("User Information"));
    const DialogFrame frame = makeDialogFrame(this, QStringLiteral("aScaledLayout"), QStringLiteral("bgPanel"));
    QWidget* p = frame.bgPanel;
    AgentNameEdit = textEdit(p, QStringLiteral("AgentNameEdit"));
    Phone1Edit = textEdit(p, QStringLiteral("Phone1Edit"));
    Phone2Edit = textEdit(p, QStringLiteral("Phone2Edit"));
    Phone3Edit = textEdit(p, QStringLiteral("Phone3Edit"));
    EmailEdit = textEdit(p, QStringLiteral("EmailEdit"));
    CompanyEdit = textEdit(p, QStringLiteral("CompanyEdit"));
    Addr1Edit = textEdit(p, QStringLiteral("Addr1Edit"));
    Addr2Edit = textEdit(p, QStringLiteral("Addr2Edit"));
    AddrStreetEdit = textEdit(p, QStringLiteral("AddrStreetEdit"));
    CSZEdit = textEdit(p, QStringLiteral("CSZEdit"));
    // textEdited is sent only for the user's typing, not for setText, so filling the edits does
    // not count as a change. An edit added to the dialog must join this list, or Cancel won't ask
    // about changes made in it.
    for (QLineEdit* e : {AgentNameEdit, Phone1Edit, Phone2Edit, Phone3Edit, EmailEdit, CompanyEdit, Addr1Edit,
                         Addr2Edit, AddrStreetEdit, CSZEdit})
        connect(e, &QLineEdit::textEdited, this, [this] { FDataChanged = true; });

    auto* grid = new QGridLayout;
    grid->addWidget(group(p, QStringLiteral("First and Last Name and Designations"), AgentNameEdit), 0, 0);
    grid->addWidget(group(p, QStringLiteral("Business Name"), CompanyEdit), 0, 1);
    grid->addWidget(group(p, QStringLiteral("Phones, Email, and Other Contact Information"), Phone1Edit, Phone2Edit,
                          Phone3Edit, EmailEdit),
                    1, 0);
    grid->addWidget(group(p, QStringLiteral("Business Phones, Email, and Other Information"), Addr1Edit, Addr2Edit,
                          AddrStreetEdit, CSZEdit),
                    1, 1);

    // Builds one picture panel in its titled box and returns the box. The new image label goes out
    // through the reference, straight into the member passed in, such as AgentPhotoImage. Panel
    // and image both get the event filter, because a click on the image is delivered to the image
    // and not to the panel.
    auto makePanel = [&](const QString& panelName, const QString& imageName, const QString& title,
                         const QString& hint, ImageLabel*& image) {
        auto* panel = new QFrame(p);
        panel->setObjectName(panelName);
        panel->setFrameShape(QFrame::Box);
        panel->setMinimumSize(160, 120);
        panel->setToolTip(title);
        auto* lay = new QVBoxLayout(panel);
        image = new ImageLabel(panel);
        image->setObjectName(imageName);
        // The picture takes the room the panel's layout gives it, fitted with its
        // proportions kept; its own size (up to kPictureMaxWidth) sizes nothing.
        image->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        lay->addWidget(image);
        lay->addWidget(plainLabel(panel, panelName + QStringLiteral("Lbl"), hint));
        panel->installEventFilter(this);
        image->installEventFilter(this);
        return group(p, title, panel);
    };
    grid->addWidget(makePanel(QStringLiteral("AgentPhotoPanel"), QStringLiteral("AgentPhotoImage"),
                              QStringLiteral(" Personal Photo "), QStringLiteral("Click for photo"), AgentPhotoImage),
                    2, 0);
    grid->addWidget(makePanel(QStringLiteral("AgentLogoPanel"), QStringLiteral("AgentLogoImage"),
                              QStringLiteral("Business Logo "), QStringLiteral("Click for logo"), AgentLogoImage),
                    2, 1);
    // The panels are reached through their images, whose parent stays the panel even after group
    // has moved the panel into its box. The lines above must have run first, as they set the image
    // members.
    AgentPhotoPanel = qobject_cast<QFrame*>(AgentPhotoImage->parentWidget());
    AgentLogoPanel = qobject_cast<QFrame*>(AgentLogoImage->parentWidget());
    frame.body->addLayout(grid);

    Memo = new QPlainTextEdit(p);
    Memo->setObjectName(QStringLiteral("Memo"));
    frame.body->addWidget(group(p, QStringLiteral(" Disclaimer for Printed Reports "), Memo));
    // Unlike textEdited, textChanged is also sent when the program sets the text. The flag keeps
    // the first filling in fillControls from counting as a change by the user.
    connect(Memo, &QPlainTextEdit::textChanged, this, [this] {
        if (FInitialized)
            FDataChanged = true;
    });

    OKBtn = makeDialogButton(p, QStringLiteral("OKBtn"), QStringLiteral("OK"), QStringLiteral("OK"));
    CancelBtn = makeDialogButton(p, QStringLiteral("CancelBtn"), QStringLiteral("Cancel"), QStringLiteral("Cancel"));
    HelpBtn = makeDialogButton(p, QStringLiteral("HelpBtn"), QStringLiteral("Help"), QStringLiteral("Help"));
    OKBtn->setDefault(true);
    addButtonRow(frame.body, {OKBtn, CancelBtn, HelpBtn});
    connect(HelpBtn, &QPushButton::clicked, this, [] { ShowHelpNum(UsersHelpTopic); });
    connect(OKBtn, &QPushButton::clicked, this, [this] {
        SaveUser();
        accept();
    });
    connect(CancelBtn, &QPushButton::clicked, this, &TagEditFm::cancelClicked);
    fmSizeDialog(this, QSize(640, 560));
    // The busy state begun here ends in fillControls at the first show, so a dialog that is built
    // must also be shown.
    viBusyOn();
}

TagEditFm::~TagEditFm() = default;

// Fills the controls at the first show only. If the dialog is hidden and shown again, the entries
// typed so far stay as they are.
void TagEditFm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!FInitialized)
        fillControls();
}

// Copies the current user into the controls. The texts come from memory, while the photo and the
// logo are read from the user's row.
void TagEditFm::fillControls() {
    const TAgent& cur = curAgent();
    AgentNameEdit->setText(cur.agName);
    AgentPhotoImage->setBitmap(userPicture(QStringLiteral("agPhoto")));
    AgentLogoImage->setBitmap(userPicture(QStringLiteral("agLogo")));
    imFitImageInPanel(AgentPhotoPanel);
    imFitImageInPanel(AgentLogoPanel);
    Phone1Edit->setText(cur.agOfficePhone);
    Phone2Edit->setText(cur.agCellPhone);
    Phone3Edit->setText(cur.agFaxNumber);
    EmailEdit->setText(cur.agEMail);
    CompanyEdit->setText(cur.agCompany);
    Addr1Edit->setText(cur.agAddr1);
    Addr2Edit->setText(cur.agAddr2);
    AddrStreetEdit->setText(cur.agStreet);
    CSZEdit->setText(cur.agCSZ);
    Memo->setFont(QFont(QStringLiteral("Arial"), 13));
    // The disclaimer is kept as a list of lines and joined with line feeds for the memo; SaveUser
    // hands the whole text back to the list.
    Memo->setPlainText(cur.agDisclaimerSL.lines().join(QLatin1Char('\n')));
    OKBtn->setFocus();
    // The two flags are set after all controls are filled: setting the memo's text sends
    // textChanged, which is ignored only while FInitialized is still false. From here on each
    // change by the user counts.
    FOrigName = AgentNameEdit->text();
    FDataChanged = false;
    FInitialized = true;
    viBusyOffAll();
}

// A click is taken when the button is released over a panel or its image. Returning true ends the
// event there; otherwise a release on the image could pass on to the panel and open the question a
// second time.
bool TagEditFm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == AgentPhotoPanel || watched == AgentPhotoImage) {
            pictureClicked(true);
            return true;
        }
        if (watched == AgentLogoPanel || watched == AgentLogoImage) {
            pictureClicked(false);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TagEditFm::pictureClicked(bool photo) {
    ImageLabel* image = photo ? AgentPhotoImage : AgentLogoImage;
    QWidget* panel = photo ? AgentPhotoPanel : AgentLogoPanel;
    const QString word = photo ? QStringLiteral("Photo") : QStringLiteral("Logo");
    // With no picture yet there is nothing to clear, so the answer stays 1 and the file choice
    // opens at once. Otherwise the user picks: 1 selects a new picture, 2 clears it after a second
    // question, and anything else changes nothing.
    int answer = 1;
    if (!imImageIsEmpty(image))
        answer = DialogMac(word, QStringLiteral("Select or clear ") + word, mtConfirmation,
                           {QStringLiteral("Select new ") + word, QStringLiteral("Clear selected ") + word,
                            QStringLiteral("&Cancel")},
                           3, viBeep);
    if (answer == 1) {
        // A cancelled file choice leaves the picture and the change flag as they were. The new
        // picture is held only by the image label until SaveUser writes it to the row.
        if (imSelectImageFile(image, kPictureMaxWidth)) {
            imFitImageInPanel(panel);
            FDataChanged = true;
        }
    } else if (answer == 2 && viYesNoNoBeep(QStringLiteral("Clear the ") + word)) {
        imClearImage(image);
        imFitImageInPanel(panel);
        FDataChanged = true;
    }
}

// Stores the controls in the current user first and then in its row, because UpdateAgentByIDDset
// is called on that user and needs the new values in place. The texts are trimmed; the disclaimer
// is taken as typed.
void TagEditFm::SaveUser() {
    TAgent& cur = curAgent();
    cur.agName = stTrim(AgentNameEdit->text());
    cur.agOfficePhone = stTrim(Phone1Edit->text());
    cur.agCellPhone = stTrim(Phone2Edit->text());
    cur.agFaxNumber = stTrim(Phone3Edit->text());
    cur.agEMail = stTrim(EmailEdit->text());
    cur.agCompany = stTrim(CompanyEdit->text());
    cur.agAddr1 = stTrim(Addr1Edit->text());
    cur.agAddr2 = stTrim(Addr2Edit->text());
    cur.agStreet = stTrim(AddrStreetEdit->text());
    cur.agCSZ = stTrim(CSZEdit->text());
    cur.agDisclaimerSL.setText(Memo->toPlainText());
    DbRow row;
    const bool open = agOpenAgentsTbl(row);
    if (open)
        cur.UpdateAgentByIDDset(cur.agID, row);
    // Each step runs only if the one before it succeeded: the row is found, put into edit, given
    // both pictures and posted. If the logo can't be written, for example, post is not reached,
    // and the cancel below gives up the photo too, so both pictures are stored or neither.
    bool picturesSaved = open && dbLocateID(row, QStringLiteral("agID"), cur.agID) && row.edit() &&
                         dbWriteImageToBlob(row, QStringLiteral("agPhoto"), AgentPhotoImage->bitmap()) &&
                         dbWriteImageToBlob(row, QStringLiteral("agLogo"), AgentLogoImage->bitmap()) &&
                         row.post(QStringLiteral("Agents"));
    if (!picturesSaved) {
        row.cancel();
        viErrorMsg(QStringLiteral("agEdit, can't save images"));
    } else {
        // After the post the pictures are read back from the row, so that the current user in
        // memory holds them as they were stored.
        cur.agPhoto = agReadPictureBlob(row, QStringLiteral("agPhoto"));
        cur.agLogo = agReadPictureBlob(row, QStringLiteral("agLogo"));
    }
    // Taken from the edit, as FOrigName was in fillControls, so a caller compares the two names in
    // the same form.
    FNewName = AgentNameEdit->text();
    if (open)
        cur.UpdateAgentByIDDset(cur.agID, row);
    FDataChanged = false;
}

// Every way out except OK comes through here: the Cancel button directly, Escape and the close box
// by way of reject(). Answer 1 saves and closes as accepted, so agEditUserInfo then returns true
// just as after OK. With any other answer the dialog closes without saving.
void TagEditFm::cancelClicked() {
    if (m_closing)
        return;
    // Blocks a second entry while the question is open, so that another close request can't ask
    // again or save twice.
    m_closing = true;
    const int answer = fmAskSaveChanges(FDataChanged);
    if (answer == 1) {
        SaveUser();
        accept();
    } else {
        // The base class is named on purpose: a plain reject() would call the override below and
        // come back to this method.
        QDialog::reject();
    }
    m_closing = false;
}

void TagEditFm::reject() { cancelClicked(); }

bool agEditUserInfo(QString& nameBefore, QString& nameAfter) {
    TagEditFm fm(QApplication::activeWindow());
    // The copy is made before the dialog opens, as SaveUser changes the current user in place and
    // the earlier values would be gone.
    fm.origAgent().Assign(curAgent());
    const bool ok = fm.exec() == QDialog::Accepted;
    if (ok) {
        nameBefore = fm.origName();
        nameAfter = fm.newName();
    } else if (stBlank(fm.AgentNameEdit->text())) {
        curAgent().Assign(fm.origAgent());
    }
    return ok;
}

// ---------------------------------------------------------------------------
// Users

TusSelFm::TusSelFm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TusSelFm"));
    setWindowTitle(QStringLiteral("Users"));
    const DialogFrame frame = makeDialogFrame(this, QStringLiteral("aScaledLayout"), QStringLiteral("bgPanel"));
    frame.body->addWidget(plainLabel(frame.bgPanel, QStringLiteral("UserListLbl"), QStringLiteral("User List")));
    LB = new QListWidget(frame.bgPanel);
    LB->setObjectName(QStringLiteral("LB"));
    frame.body->addWidget(LB);
    OKBtn = makeDialogButton(frame.bgPanel, QStringLiteral("OKBtn"), QStringLiteral("OK"), QStringLiteral("OK"));
    CancelBtn = makeDialogButton(frame.bgPanel, QStringLiteral("CancelBtn"), QStringLiteral("Cancel"),
                                 QStringLiteral("Cancel"));
    HelpBtn = makeDialogButton(frame.bgPanel, QStringLiteral("HelpBtn"), QStringLiteral("Help"), QStringLiteral("Help"));
    OKBtn->setDefault(true);
    addButtonRow(frame.body, {OKBtn, CancelBtn, HelpBtn});
    connect(HelpBtn, &QPushButton::clicked, this, [] { ShowHelpNum(UsersHelpTopic); });
    connect(OKBtn, &QPushButton::clicked, this, &TusSelFm::okClicked);
    connect(CancelBtn, &QPushButton::clicked, this, &TusSelFm::reject);
    connect(LB, &QListWidget::itemDoubleClicked, this, [this] { okClicked(); });
    fmSizeDialog(this, QSize(260, 320));
    // Taken after the dialog got its size. Until then it is 0, which lets resizeEvent accept the
    // widths set during construction.
    FInitWidth = width();
    FOrigNick = curAgent().agUserName;
    fillList();
}

// The list shows nicks but is sorted by full name, so its order can look unsorted. If the query
// fails, the list stays empty.
void TusSelFm::fillList() {
    LB->clear();
    SqlStatement q;
    if (sqOpenQuery(q, SqlText(QStringLiteral("SELECT agNick FROM Agents ORDER BY agName"))))
        for (; !q.eof(); q.next())
            LB->addItem(q.asStr(QStringLiteral("agNick")));
}

// Makes the user with the remembered nick current again. If that nick has no row, the first row's
// user is loaded and its nick takes the place of the old one, so that reject() later looks for a
// user who exists.
void TusSelFm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    DbRow row;
    if (agOpenAgentsTbl(row)) {
        const bool found = LocateNick(row, FOrigNick);
        if (found || (row.select() && row.hasRow())) {
            curAgent().LoadAgentByID(&row, 0);
            if (!found)
                FOrigNick = curAgent().agUserName;
        }
    }
    // The fixed-string match compares whole texts without regard to case, so a nick "ann" finds
    // the item "Ann". If nothing matches, the first item is selected, provided there is one.
    const auto items = LB->findItems(FOrigNick, Qt::MatchFixedString);
    if (!items.isEmpty())
        LB->setCurrentItem(items.first());
    else if (LB->count() > 0)
        LB->setCurrentRow(0);
    crSetDefaultCursor();
}

// Keeps the width fixed while the height stays free. The resize call brings another resize event,
// but then the width equals FInitWidth and the chain ends.
void TusSelFm::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (FInitWidth > 0 && width() != FInitWidth)
        resize(FInitWidth, height());
}

void TusSelFm::okClicked() {
    QListWidgetItem* item = LB->currentItem();
    // With no item selected an empty nick is passed on.
    SelectAgentByNick(item ? item->text() : QString());
    // The main window may not exist yet, as when the choice is made at the start, so its caption
    // is refreshed only if there is one.
    if (TcfTabFm* fm = cfTabFm())
        fm->RefreshCaption();
    accept();
}

// Loads the user the dialog began with from the table again before closing. If the nick is no
// longer found, the current user is left as it is, and the dialog still closes.
void TusSelFm::reject() {
    DbRow row;
    const bool found = agOpenAgentsTbl(row) && LocateNick(row, FOrigNick);
    viAssert(found, QStringLiteral("TusSelFm.ShowControlsForNick, could not locate nick"));
    if (found)
        curAgent().LoadAgentByID(&row, 0);
    QDialog::reject();
}

// Also returns false when the Agents table does not open or has no row, so a false result does not
// always mean a wrong password.
bool agChooseUserAtStart() {
    TAgent& cur = curAgent();
    qint64 last = 0;
    {
        // The block ends this IniFile before the dialog runs and before the same file is opened
        // again for writing below.
        IniFile ini(paGetUserIniPF());
        last = ini.readInt64(networkSection(), lastAgentKey(), 0);
    }
    DbRow row;
    if (!agOpenAgentsTbl(row))
        return false;
    // The last user's row is taken if its key is above 0 and still exists, otherwise the first
    // row. With a stored 7 whose user was deleted, dbLocateID fails and select supplies the first
    // user.
    if (!(last > 0 && dbLocateID(row, QStringLiteral("agID"), last)) && !(row.select() && row.hasRow()))
        return false;
    cur.LoadAgentByID(&row, 0);
    {
        TusSelFm fm(QApplication::activeWindow());
        // The result of exec is not needed: OK and Cancel both leave a current user, and cur,
        // being a reference, is read only after the dialog has closed.
        fm.exec();
    }
    // The password is checked before the key is written, so a failed entry leaves the last user in
    // the ini file unchanged. A user with an empty agPassword is not asked.
    if (!cur.agPassword.isEmpty() && !agAskPassword(cur))
        return false;
    // If the ini path can't be made, the choice still holds for this run; only the memory of it
    // for the next start is lost.
    if (paCheckCreateUserIniPath()) {
        IniFile ini(paGetUserIniPF());
        ini.writeInt64(networkSection(), lastAgentKey(), cur.agID);
    }
    return true;
}

// ---------------------------------------------------------------------------
// Password

TagPasswordFm::TagPasswordFm(TAgent& agent, QWidget* parent) : QDialog(parent), m_agent(agent) {
    setObjectName(QStringLiteral("TagPasswordFm"));
    setWindowTitle(QStringLiteral("Password"));
    const DialogFrame frame = makeDialogFrame(this, QStringLiteral("aScaledLayout"), QStringLiteral("bgPanel"));
    PasswordLbl = plainLabel(frame.bgPanel, QStringLiteral("PasswordLbl"),
                             QStringLiteral("Password for ") + stTrim(agent.agName));
    PasswordEdit = new QLineEdit(frame.bgPanel);
    PasswordEdit->setObjectName(QStringLiteral("PasswordEdit"));
    PasswordEdit->setEchoMode(QLineEdit::Password);
    HintLbl = plainLabel(frame.bgPanel, QStringLiteral("HintLbl"), QString());
    // Hidden until the first wrong entry, when okClicked fills it.
    HintLbl->setVisible(false);
    frame.body->addWidget(PasswordLbl);
    frame.body->addWidget(PasswordEdit);
    frame.body->addWidget(HintLbl);
    OKBtn = makeDialogButton(frame.bgPanel, QStringLiteral("OKBtn"), QStringLiteral("OK"), QStringLiteral("OK"));
    CancelBtn = makeDialogButton(frame.bgPanel, QStringLiteral("CancelBtn"), QStringLiteral("Cancel"),
                                 QStringLiteral("Cancel"));
    HelpBtn = makeDialogButton(frame.bgPanel, QStringLiteral("HelpBtn"), QStringLiteral("Help"), QStringLiteral("Help"));
    OKBtn->setDefault(true);
    addButtonRow(frame.body, {OKBtn, CancelBtn, HelpBtn});
    connect(HelpBtn, &QPushButton::clicked, this, [] { ShowHelpNum(UsersHelpTopic); });
    connect(OKBtn, &QPushButton::clicked, this, &TagPasswordFm::okClicked);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    fmSizeDialog(this, QSize(300, 160));
    PasswordEdit->setFocus();
}

void TagPasswordFm::okClicked() {
    const QString entered = PasswordEdit->text();
    // The entry is copied and the edit cleared before the check, so each new try starts from an
    // empty edit.
    PasswordEdit->clear();
    if (agCheckPassword(m_agent, entered)) {
        m_accepted = true;
        accept();
        return;
    }
    // Only wrong entries are counted. With kPasswordTries at 3, the first and second wrong entries
    // give counts of 1 and 2 and show the hint, and the third closes the dialog. A right entry at
    // the third try still passes, as it returns above.
    if (++m_tries >= kPasswordTries) {
        QDialog::reject();
        return;
    }
    HintLbl->setText(stBlank(m_agent.agPasswordHint) ? QStringLiteral("The password is not right.")
                                                      : m_agent.agPasswordHint);
    HintLbl->setVisible(true);
    PasswordEdit->setFocus();
}

bool agAskPassword(TAgent& agent) {
    TagPasswordFm fm(agent, QApplication::activeWindow());
    crSetDefaultCursor();
    fm.exec();
    // Only a right entry sets accepted(), so closing the dialog in any other way gives false.
    return fm.accepted();
}
