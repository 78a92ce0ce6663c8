#pragma once
// The property photos dialog: 18 photo slots with captions on three pages,
// read from the property's imTbl rows when the dialog first shows and written
// back, all in one transaction, only on OK. Pictures from files and from the
// database are decoded in memory with the picture limits; nothing goes
// through a temporary file.

#include "entry/photos/photo_save_plan.h"

#include <QDialog>
#include <QString>

#include <array>
#include <vector>

class EditSession;
class ImageLabel;
class QFrame;
class QLineEdit;
class QPushButton;
class QTabWidget;
class SqliteDb;

class TcfEdImagesFm : public QDialog {
    Q_OBJECT
public:
    // readOnly: a write guard stops writes; the inputs are disabled and OK
    // writes nothing.
    TcfEdImagesFm(qint64 propID, SqliteDb& db, bool readOnly, QWidget* parent = nullptr);
    ~TcfEdImagesFm() override;

    qint64 FPropID = 0;
    std::vector<TLoadedPhoto> FImageIDSL;  // the rows loaded, in slot order
    bool FInitialized = false;
    int FImage = 0;  // the slot last clicked (1..18), 0 for none
    int FEdit = 0;   // the slot whose caption box was last entered
    TImageModifiedArr FImageModifiedArr{};
    TImageModifiedArr FTextModifiedArr{};

    QTabWidget* PageControl = nullptr;
    std::array<QFrame*, kPhotoSlots> Panel{};
    std::array<ImageLabel*, kPhotoSlots> Image{};
    std::array<QLineEdit*, kPhotoSlots> Edit{};
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    // The slots as they stand now.
    TPhotoSlots currentSlots() const;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadPictures();
    void SlotClick(int slot);
    void SelectPhoto(int slot);
    void ClearPhoto(int slot);
    void ExportPhoto(int slot);
    void OKBtnClick();
    int slotOf(const QObject* obj) const;

    SqliteDb& m_db;
    bool m_readOnly = false;
    bool m_shown = false;
    QString m_dir;
};

// The dialog on the property; True only when it closed with OK (the rows are
// then written).
bool ExecuteEdImages(qint64 propID, SqliteDb& db, bool readOnly);
// The same for the session's current property, on its connection and under
// its write guards: the first opening after a load lets Undo put the photos
// back; a True marks the photos changed.
bool ExecuteEdImages(EditSession& session);
