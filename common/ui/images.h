#pragma once
// Pictures on forms (prefix im) and the shared button pictures.
//
// A picture is a QImage (the "bitmap"); the control that shows one is an
// ImageLabel, a label that paints its picture scaled smoothly into its bounds
// (kept in proportion, or stretched). A picture frame is a container whose
// first ImageLabel child shows the picture and whose first other QLabel child
// shows the text that stands in for a missing one.
//
// ButtonPictures holds the pictures the dialogs' buttons share, our own PNGs
// compiled in from resources/buttons; a disabled button shows its icon's
// greyed QIcon::Disabled form.

#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QString>
#include <QStringList>

class QAbstractButton;

class ImageLabel : public QLabel {
    Q_OBJECT
public:
    explicit ImageLabel(QWidget* parent = nullptr);

    const QImage& bitmap() const { return m_bitmap; }
    void setBitmap(const QImage& bitmap);
    // Stretch: the picture fills the bounds; otherwise it is fitted, centred.
    bool stretch() const { return m_stretch; }
    void setStretch(bool on);

    // Where the picture paints: the bounds when stretched, otherwise the
    // picture's size fitted into them, centred; empty without a picture.
    QRect pictureRect() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_bitmap;
    bool m_stretch = false;
};

// The filter of imSelectImageFile: exactly the kinds of picture the bounded
// reader takes (common/picture/picture_decode.h).
inline const QString imImageFilter = QStringLiteral("Images|*.jpg;*.jpeg;*.png;*.bmp;*.gif");
// Those kinds in words, for the messages that refuse a file.
inline const QString imTakenPicturesText =
    QStringLiteral("The pictures taken are JPEG, PNG, BMP and GIF files (*.jpg, *.jpeg, *.png, *.bmp, *.gif).");

// True when there is no bitmap or it holds no picture.
bool imBitmapIsEmpty(const QImage* bitmap);
bool imImageIsEmpty(const ImageLabel* image);
void imClearImage(ImageLabel* image);
// An empty picture deletes the file when it exists; otherwise the picture is
// written whole (its folder created), the format following the extension.
// A failure is reported ("imSaveImageToFile, ...") and returns False.
bool imSaveBitmapToFile(const QImage& bitmap, const QString& pf);
bool imSaveImageToFile(const ImageLabel* image, const QString& pf);
// The same for a plain label that shows a pixmap.
bool imSaveImageControlToFile(const QLabel* label, const QString& pf);
// "Select Image" with imImageFilter; the chosen picture replaces the image's
// and is shrunk to maxWidth. The file is read whole within the limits of the
// bounded reader (piReadPictureFile). A file it refuses shows 'The file
// "<name>" is not a picture that can be read: <the reader's reason>.' (not a
// picture of a kind taken, cut short or damaged, too many scans, too large),
// leaves the image as it was and returns False. A name whose extension is no
// kind taken asks "Invalid Extension" with imTakenPicturesText. With dir, the
// dialog starts in that folder and keeps the one chosen; without, it starts in
// no particular folder.
bool imSelectImageFile(ImageLabel* image, int maxWidth, QString* dir = nullptr);
bool imShrinkImageToWidth(ImageLabel* image, int maxWidth);
// When maxWidth is below the picture's (positive) width: scaled to maxWidth by
// trunc(maxWidth / width * height), True. Otherwise False and no change.
bool imShrinkBitmapToWidth(QImage& bitmap, int maxWidth);
// Only when newWidth is below the picture's (positive) width: the whole picture
// drawn into the new size, smoothly, True. Otherwise False and no change.
bool imResizeBitmap(QImage& bitmap, int newWidth, int newHeight);
// Fits the frame's picture into the frame, proportions kept, centred, one
// pixel in from the edges; an empty picture shrinks to width 1 and the
// frame's label shows instead. An image that the frame's layout places is
// left where the layout puts it and paints its picture fitted, proportions
// kept and centred, in that room.
void imFitImageInPanel(QWidget* frame);

class ButtonPictures {
public:
    // The names of the pictures, in the order of the shared set.
    static const QStringList& names();
    // The smaller sets of the old containers: greyed pictures exist for all.
    static const QStringList& okCancelNames();  // Help, OK, Cancel, Print

    static bool has(const QString& name);
    // The icon of a picture (a null icon for an unknown name).
    static QIcon icon(const QString& name);
    static QImage image(const QString& name);
};

// Puts a shared picture on a button.
void cfSetButtonPicture(QAbstractButton* button, const QString& name);
// Enables or disables the button; its icon shows greyed while disabled.
void cfSetImageBtnEnabled(bool enabled, QAbstractButton* button);
