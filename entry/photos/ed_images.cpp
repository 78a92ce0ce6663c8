/*
 * Runs a dialog showing a property's photos and captions in numbered slots spread over tabs, and
 * saves the changes on OK. The constructor only builds the widgets; the first show event loads the
 * stored rows into them. One event filter turns mouse releases on a slot into selecting, clearing
 * or exporting its photo, and such edits stay in the widgets with a changed flag for each slot. OK
 * turns the loaded row ids, the widgets' contents and the flags into a list of writes and closes
 * the dialog only when they succeed. Widget names and slot arguments count from 1, array indexes
 * from 0.
 */
#include "entry/photos/ed_images.h"

#include "common/files/user_settings.h"
#include "common/forms/message_questions.h"
#include "common/message_helpers.h"
#include "common/picture/picture_decode.h"
#include "common/ui/edit_binding.h"
#include "common/ui/file_dialogs.h"
#include "common/ui/form_sizing.h"
#include "common/ui/images.h"
#include "database/field_access.h"
#include "database/prop_rows.h"
#include "database/sqlite_db.h"
#include "entry/edit_session.h"
#include "entry/guarded_writer.h"
#include "model/property.h"

#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSizePolicy>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// kPhotoSlots has to be a multiple of this: the page count is a whole-number division, and slots
// left over would get no widgets, although the loops over kPhotoSlots use them all. It also has to
// be a multiple of 3, the columns of the grid.
constexpr int kSlotsPerPage = 6;

constexpr int kCaptionLength = 35;
const QString kEmptyText = QStringLiteral("Click for Photo");
}  // namespace

TcfEdImagesFm::TcfEdImagesFm(qint64 propID, SqliteDb& db, bool readOnly, QWidget* parent)
    : QDialog(parent), FPropID(propID), m_db(db), m_readOnly(readOnly) {
    setObjectName(QStringLiteral("cfEdImagesFm"));
    setWindowTitle(QStringLiteral("Property Photos"));
    auto* layout = new QVBoxLayout(this);
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    for (int page = 0; page < kPhotoSlots / kSlotsPerPage; ++page) {
        auto* tab = new QWidget(PageControl);
        tab->setObjectName(QStringLiteral("TabSheet%1").arg(page + 1));
        auto* grid = new QGridLayout(tab);
        for (int k = 0; k < kSlotsPerPage; ++k) {
            // On the second tab (page 1) with k = 2, i is 8 and n is 9: the widgets are Panel9,
            // Image9 and Edit9, kept at array index 8.
            const int i = page * kSlotsPerPage + k;
            const int n = i + 1;
            auto* cell = new QVBoxLayout;
            auto* panel = new QFrame(tab);
            panel->setObjectName(QStringLiteral("Panel%1").arg(n));
            panel->setFrameShape(QFrame::StyledPanel);
            panel->setMinimumSize(220, 150);
            auto* text = new QLabel(kEmptyText, panel);
            text->setObjectName(QStringLiteral("PanelLbl%1").arg(n));
            text->setAlignment(Qt::AlignCenter);
            auto* image = new ImageLabel(panel);
            image->setObjectName(QStringLiteral("Image%1").arg(n));
            // The picture is fitted into the slot; its own size never widens
            // the slot and squeezes the ones beside it.
            image->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
            auto* panelLayout = new QGridLayout(panel);
            panelLayout->setContentsMargins(1, 1, 1, 1);
            panelLayout->addWidget(text, 0, 0);
            // Label and picture share one grid cell, so they overlap instead of splitting the
            // panel between them.
            panelLayout->addWidget(image, 0, 0);
            // Panel, picture and label all need the filter, because a mouse event goes first to
            // the widget under the cursor, whichever of the three that is.
            panel->installEventFilter(this);
            image->installEventFilter(this);
            text->installEventFilter(this);
            auto* edit = new QLineEdit(tab);
            edit->setObjectName(QStringLiteral("Edit%1").arg(n));
            EditModeBinding::attach(edit, edCapFirstWord, kCaptionLength);
            edit->installEventFilter(this);
            // textEdited fires for the user's typing but not for setText, so the captions filled
            // in by LoadPictures don't count as changes.
            connect(edit, &QLineEdit::textEdited, this, [this, n] {
                if (!FInitialized)
                    return;
                FEdit = n;
                FTextModifiedArr[size_t(n - 1)] = true;
            });
            cell->addWidget(panel, 1);
            cell->addWidget(edit);
            // Slots fill row by row: k = 4 lands in row 1, column 1.
            grid->addLayout(cell, k / 3, k % 3);
            Panel[size_t(i)] = panel;
            Image[size_t(i)] = image;
            Edit[size_t(i)] = edit;
            panel->setEnabled(!readOnly);
            edit->setEnabled(!readOnly);
        }
        // Every slot the same size, whatever it shows.
        for (int c = 0; c < 3; ++c)
            grid->setColumnStretch(c, 1);
        for (int r = 0; r < kSlotsPerPage / 3; ++r)
            grid->setRowStretch(r, 1);
        PageControl->addTab(tab, QStringLiteral("Page %1").arg(page + 1));
    }
    layout->addWidget(PageControl, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    OKBtn = new QPushButton(QStringLiteral("&OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    CancelBtn = new QPushButton(QStringLiteral("&Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons);
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { reject(); });
    fmSizeDialog(this, QSize(760, 560));
}

TcfEdImagesFm::~TcfEdImagesFm() {
    // The children's events stop reaching the filter before the base class takes them down.
    for (int i = 0; i < kPhotoSlots; ++i) {
        Panel[size_t(i)]->removeEventFilter(this);
        // The children include the panel's layout, which never got the filter; removing it there
        // does nothing.
        for (QObject* child : Panel[size_t(i)]->children())
            child->removeEventFilter(this);
        Edit[size_t(i)]->removeEventFilter(this);
    }
}

void TcfEdImagesFm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_shown)
        return;
    // Set before loading, so that a later show event can't load again and overwrite the user's
    // unsaved photos and captions.
    m_shown = true;
    LoadPictures();
    // Ends the busy state that ExecuteEdImages starts before it builds the dialog.
    viBusyOff();
}

// Returns the slot number counted from 1, or 0 for an object outside the slots. The label is not
// kept in an array, so it is found through its parent panel.
int TcfEdImagesFm::slotOf(const QObject* obj) const {
    for (int i = 0; i < kPhotoSlots; ++i) {
        const QObject* panel = Panel[size_t(i)];
        if (obj == panel || obj == Image[size_t(i)] || obj == Edit[size_t(i)] || (obj && obj->parent() == panel))
            return i + 1;
    }
    return 0;
}

bool TcfEdImagesFm::eventFilter(QObject* watched, QEvent* event) {
    const int slot = slotOf(watched);
    if (slot > 0) {
        if (event->type() == QEvent::FocusIn && watched == Edit[size_t(slot - 1)]) {
            FEdit = slot;
        } else if (event->type() == QEvent::MouseButtonRelease && watched != Edit[size_t(slot - 1)]) {
            if (!m_readOnly)
                SlotClick(slot);
            // Consuming the release keeps it from travelling on to the panel, whose filter would
            // handle the same click a second time. Releases on a caption box pass through, since
            // it needs them for normal editing.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Rows fill the slots in the order the query returns them; ImagePos is remembered but does not
// choose the slot. Three rows with positions 1, 4 and 5 therefore appear in slots 1, 2 and 3.
void TcfEdImagesFm::LoadPictures() {
    FImageIDSL.clear();
    viPleaseWait(QStringLiteral("Loading Photos"));
    SqlStatement st(m_db, GetImagesSqlForPropID(FPropID));
    int k = 0;
    while (st.isPrepared() && k < kPhotoSlots && st.next()) {
        QImage picture;
        // A stored picture that cannot be read leaves its slot empty; the row
        // stays as it is unless the user changes the slot.
        const QByteArray bytes = dbGetBlob(st, QStringLiteral("Image"));
        if (!bytes.isEmpty() && !piDecodePicture(bytes, picture))
            picture = QImage();
        Image[size_t(k)]->setBitmap(picture);
        Edit[size_t(k)]->setText(st.asStr(QStringLiteral("ImageDesc")));
        // Added for an unreadable picture too, so that entry k always belongs to slot k. The list
        // ends at the last loaded row and can be shorter than the slot arrays.
        FImageIDSL.push_back({st.asInt64(QStringLiteral("imID")), st.asInt(QStringLiteral("ImagePos"))});
        ++k;
    }
    for (QFrame* panel : Panel)
        imFitImageInPanel(panel);
    if (Edit[0]->text().trimmed().isEmpty())
        Edit[0]->setText(QStringLiteral("Main Property Photo"));
    viPleaseWaitOff();
    usAskNotShowAgain(objectName(), QStringLiteral("Three Pages"),
                      QStringLiteral("Please notice that you have three pages of photos,;and that you can type a "
                                     "caption under each photo."));
    FInitialized = true;
}

// An empty slot has nothing to clear or export, so it goes straight to choosing a file. Otherwise
// the answer is the button's number from 1, and Cancel changes nothing.
void TcfEdImagesFm::SlotClick(int slot) {
    FImage = slot;
    if (imImageIsEmpty(Image[size_t(slot - 1)])) {
        SelectPhoto(slot);
        return;
    }
    const int answer = viAskDlg(QStringLiteral("Property Photo"), QStringLiteral("Select, clear, or export photo"),
                                {QStringLiteral("Select a new photo"), QStringLiteral("Clear this photo"),
                                 QStringLiteral("Export this photo"), QStringLiteral("&Cancel")},
                                4, viNotBeep);
    switch (answer) {
    case 1:
        SelectPhoto(slot);
        break;
    case 2:
        ClearPhoto(slot);
        break;
    case 3:
        ExportPhoto(slot);
        break;
    default:
        break;
    }
}

// The flag is set only after a picture was really chosen, so a cancelled choice leaves the slot
// unmarked.
void TcfEdImagesFm::SelectPhoto(int slot) {
    if (!imSelectImageFile(Image[size_t(slot - 1)], kMainPhotoWidth, &m_dir))
        return;
    imFitImageInPanel(Panel[size_t(slot - 1)]);
    FImageModifiedArr[size_t(slot - 1)] = true;
}

// Empties only the widget and marks the slot; the stored row is not touched before OK, and the
// caption stays.
void TcfEdImagesFm::ClearPhoto(int slot) {
    if (!viYesNoNoBeep(QStringLiteral("Clear the photo")))
        return;
    imClearImage(Image[size_t(slot - 1)]);
    imFitImageInPanel(Panel[size_t(slot - 1)]);
    FImageModifiedArr[size_t(slot - 1)] = true;
}

// Exporting leaves the slot as it is, so no flag is set. The folder in m_dir is shared with
// SelectPhoto.
void TcfEdImagesFm::ExportPhoto(int slot) {
    QString fileName;
    if (!fiSelectSaveFile(QStringLiteral("Save Image"), QStringLiteral("Images (*.jpg)|*.jpg"), QStringLiteral("jpg"),
                          ForceExt, m_dir, fileName))
        return;
    if (imSaveImageToFile(Image[size_t(slot - 1)], fileName))
        viInfoNoBeep(QStringLiteral("The image was exported to;") + fileName);
}

TPhotoSlots TcfEdImagesFm::currentSlots() const {
    TPhotoSlots slotArr;
    for (int i = 0; i < kPhotoSlots; ++i) {
        slotArr[size_t(i)].image = Image[size_t(i)]->bitmap();
        slotArr[size_t(i)].caption = Edit[size_t(i)]->text();
    }
    return slotArr;
}

void TcfEdImagesFm::OKBtnClick() {
    // Has to come before currentSlots reads the boxes, so that a caption still being edited is
    // finished first.
    commitFocusedEdit(this);
    OKBtn->setFocus();
    if (m_readOnly) {
        // Closing as rejected makes ExecuteEdImages return false, so the session is not told of a
        // change.
        QDialog::reject();
        return;
    }
    // All four arguments are matched by slot index, so none may be reordered between loading and
    // saving.
    const std::vector<TPhotoRowWrite> writes =
        PlanPhotoSave(FImageIDSL, currentSlots(), FImageModifiedArr, FTextModifiedArr);
    viPleaseWait(QStringLiteral("Saving Photos"));
    const bool written = dbWritePhotoRows(m_db, FPropID, writes);
    viPleaseWaitOff();
    if (!written)
        return;  // rolled back, its message shown: the user's slotArr stay
    accept();
}

bool ExecuteEdImages(qint64 propID, SqliteDb& db, bool readOnly) {
    viBusyOn();
    TcfEdImagesFm fm(propID, db, readOnly);
    return fm.exec() == QDialog::Accepted;
}

// Returns true only after a successful save; without a database no dialog opens. Any write guard
// other than None opens the photos for viewing only.
bool ExecuteEdImages(EditSession& session) {
    SqliteDb* db = session.db();
    if (!db)
        return false;
    const bool readOnly = session.writer().listGuard() != TPropWriteGuard::None;
    session.NotePhotosDialogOpening();
    if (!ExecuteEdImages(session.prop().DR.prID1, *db, readOnly))
        return false;
    session.SetImageChanged();
    return true;
}
