/*
 * Paints a picture scaled inside a label, moves pictures between labels and files, and supplies
 * the shared button icons. Picking, saving and shrinking come down to a few QImage functions: the
 * label versions fetch the bitmap, call the bitmap version and put a changed picture back through
 * setBitmap, which also schedules the repaint. Saving an empty picture means deleting its file, so
 * callers must not pass an unset image merely to skip a save. Button pictures come from
 * compiled-in resources that are registered on the first request.
 */
#include "common/ui/images.h"

#include "common/files/files.h"
#include "common/message_helpers.h"
#include "common/messages.h"
#include "common/files/path_texts.h"
#include "common/picture/picture_decode.h"
#include "common/ui/file_dialogs.h"

#include <QAbstractButton>
#include <QFile>
#include <QImageWriter>
#include <QLayout>
#include <QPainter>
#include <QPixmap>
#include <QSaveFile>

#include <cmath>
#include <exception>

// Resources of a static library are registered by hand, outside any namespace.
static void initButtonPictureResources() { Q_INIT_RESOURCE(button_pictures); }

// --- ImageLabel -------------------------------------------------------------

ImageLabel::ImageLabel(QWidget* parent) : QLabel(parent) {}

void ImageLabel::setBitmap(const QImage& bitmap) {
    m_bitmap = bitmap;
    // The size hint follows the bitmap, so a layout has to be told to ask for it again; update()
    // alone would only repaint.
    updateGeometry();
    update();
}

void ImageLabel::setStretch(bool on) {
    m_stretch = on;
    update();
}

QSize ImageLabel::sizeHint() const { return m_bitmap.isNull() ? QLabel::sizeHint() : m_bitmap.size(); }

QRect ImageLabel::pictureRect() const {
    if (m_bitmap.isNull() || width() <= 0 || height() <= 0)
        return QRect();
    if (m_stretch)
        return rect();
    // Small pictures are enlarged as well as large ones reduced. A 400x200 picture in a 100x100
    // label becomes 100x50 and is placed at (0, 25).
    const QSize fitted = m_bitmap.size().scaled(size(), Qt::KeepAspectRatio);
    return QRect(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
}

void ImageLabel::paintEvent(QPaintEvent* event) {
    const QRect target = pictureRect();
    // Without a picture the base class paints, so text set on the label still shows.
    if (target.isEmpty()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(target, m_bitmap);
}

// --- Pictures ---------------------------------------------------------------

bool imBitmapIsEmpty(const QImage* bitmap) {
    try {
        return !bitmap || bitmap->isNull() || bitmap->width() <= 0 || bitmap->height() <= 0;
    } catch (const std::exception&) {
        viInfo(QStringLiteral("Exception in imBitmapIsEmpty"));
        // An exception counts as "not empty", so imSaveBitmapToFile does not go on to delete the
        // file because of it.
        return false;
    }
}

bool imImageIsEmpty(const ImageLabel* image) { return !image || imBitmapIsEmpty(&image->bitmap()); }

void imClearImage(ImageLabel* image) {
    if (image)
        image->setBitmap(QImage());
}

bool imSaveBitmapToFile(const QImage& bitmap, const QString& pf) {
    const QString routine = QStringLiteral("imSaveImageToFile, ");
    // For an empty picture a file that does not exist is already success; only a failed deletion
    // returns false.
    if (imBitmapIsEmpty(&bitmap))
        return !fiFileExists(pf) || fiDeleteFile(pf);
    // Qt lists its formats in lower case without a dot, and the extension has to match that form
    // exactly.
    const QByteArray format = fiGetExtLower(pf).toLatin1();
    if (format.isEmpty() || !QImageWriter::supportedImageFormats().contains(format)) {
        viErrorMsg(routine + QStringLiteral("no picture format for \"%1\"").arg(pf));
        return false;
    }
    if (!fiCreateDir(pf, viNotShowMsg)) {
        viErrorMsg(routine + QStringLiteral("can't create the folder of \"%1\"").arg(pf));
        return false;
    }
    // QSaveFile writes to a temporary file and replaces the target in commit(), so a failed write
    // leaves an existing picture intact.
    QSaveFile file(pf);
    QImageWriter writer(&file, format);
    if (!file.open(QIODevice::WriteOnly) || !writer.write(bitmap) || !file.commit()) {
        // The writer still reports UnknownError when opening or committing failed, and then the
        // file holds the reason. Both are read before cancelWriting().
        const QString why = writer.error() != QImageWriter::UnknownError ? writer.errorString() : file.errorString();
        file.cancelWriting();
        viErrorMsg(routine + QStringLiteral("can't write \"%1\": %2").arg(pf, why));
        return false;
    }
    return true;
}

// A null image counts as an empty picture, so an existing file at pf is deleted.
bool imSaveImageToFile(const ImageLabel* image, const QString& pf) {
    return imSaveBitmapToFile(image ? image->bitmap() : QImage(), pf);
}

bool imSaveImageControlToFile(const QLabel* label, const QString& pf) {
    // A null label or one without a pixmap also ends as an empty picture and deletes the file.
    const QPixmap pm = label ? label->pixmap() : QPixmap();
    return imSaveBitmapToFile(pm.isNull() ? QImage() : pm.toImage(), pf);
}

bool imSelectImageFile(ImageLabel* image, int maxWidth, QString* dir) {
    if (!image)
        return false;
    QString noFolder, fileName;
    // The dialog works on the caller's string directly when there is one, which is how the chosen
    // folder gets back to the caller.
    QString& folder = dir ? *dir : noFolder;
    if (!fiSelectFilePrim(QStringLiteral("Select Image"), imImageFilter, folder, fileName, QFileDialog::ExistingFile,
                          QFileDialog::ReadOnly, imTakenPicturesText))
        return false;
    // The file is decoded into a local picture first, so a refused file never touches the one on
    // display.
    QImage picture;
    QString reason;
    if (!piReadPictureFile(fileName, picture, &reason)) {
        viInfo(QStringLiteral("The file \"%1\" is not a picture that can be read: %2.")
                   .arg(fiGetFileName(fileName), reason));
        return false;
    }
    image->setBitmap(picture);
    // The result is ignored because false here only means that the picture was left at its size.
    imShrinkImageToWidth(image, maxWidth);
    return true;
}

bool imShrinkImageToWidth(ImageLabel* image, int maxWidth) {
    if (!image)
        return false;
    QImage bitmap = image->bitmap();
    // The work is done on a copy, and the label is set and repainted only when the size really
    // changed.
    if (!imShrinkBitmapToWidth(bitmap, maxWidth))
        return false;
    image->setBitmap(bitmap);
    return true;
}

bool imShrinkBitmapToWidth(QImage& bitmap, int maxWidth) {
    const int w = bitmap.width();
    if (w <= 0 || maxWidth >= w)
        return false;
    // A 1000x333 picture with maxWidth 500 gets height trunc(166.5) = 166. A maxWidth of zero or
    // less, or a height truncated to 0, is refused by imResizeBitmap and the picture stays as it
    // is.
    const int h = int(std::trunc(double(maxWidth) / w * bitmap.height()));
    return imResizeBitmap(bitmap, maxWidth, h);
}

bool imResizeBitmap(QImage& bitmap, int newWidth, int newHeight) {
    if (bitmap.width() <= 0 || newWidth >= bitmap.width() || newWidth <= 0 || newHeight <= 0)
        return false;
    bitmap = bitmap.scaled(newWidth, newHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return true;
}

void imFitImageInPanel(QWidget* frame) {
    if (!frame)
        return;
    ImageLabel* image = nullptr;
    QLabel* label = nullptr;
    for (QObject* child : frame->children()) {
        // ImageLabel is tested first because it is a QLabel too and would otherwise be taken for
        // the text label.
        if (auto* im = qobject_cast<ImageLabel*>(child)) {
            if (!image)
                image = im;
        } else if (auto* lb = qobject_cast<QLabel*>(child)) {
            if (!label)
                label = lb;
        }
    }
    if (!image)
        return;
    if (imImageIsEmpty(image)) {
        image->resize(1, image->height());
        if (label)
            label->show();
        return;
    }
    if (frame->layout() && frame->layout()->indexOf(image) >= 0) {
        // The frame's layout places the image and places it again on every
        // resize, over any geometry set here: the image fits the picture
        // into the room the layout gives it when it paints.
        image->setStretch(false);
        if (label)
            label->hide();
        return;
    }
    const double bw = image->bitmap().width(), bh = image->bitmap().height();
    const double fw = frame->width(), fh = frame->height();
    // Both widths are divisors below.
    if (bw == 0 || fw == 0)
        return;
    // Stretching does not distort here, since the geometry set below already has the picture's
    // proportions.
    image->setStretch(true);
    // The picture is relatively taller than the frame, so height decides. A 200x400 picture in a
    // 102x102 frame gets h = 100, w = 50 and x = trunc(51 - 25) = 26.
    if (bh / bw > fh / fw) {
        const int h = int(fh) - 2;
        const int w = int(std::trunc(bw / bh * h));
        image->setGeometry(int(std::trunc(fw / 2 - w / 2.0)), 1, w, h);
    } else {
        // Width decides, also when the proportions are equal. A 400x200 picture in the same frame
        // gets w = 100, h = 50 and y = 26.
        const int w = int(fw) - 2;
        const int h = int(std::trunc(bh / bw * w));
        image->setGeometry(1, int(std::trunc(fh / 2 - h / 2.0)), w, h);
    }
    if (label)
        label->hide();
}

// --- Button pictures ----------------------------------------------------------

const QStringList& ButtonPictures::names() {
    static const QStringList n = {
        QStringLiteral("Add"),    QStringLiteral("Edit"),   QStringLiteral("Delete"), QStringLiteral("Help"),
        QStringLiteral("OK"),     QStringLiteral("Cancel"), QStringLiteral("Close"),  QStringLiteral("Left"),
        QStringLiteral("Save"),   QStringLiteral("Print"),  QStringLiteral("Down"),   QStringLiteral("Clear"),
        QStringLiteral("Up"),     QStringLiteral("Import"), QStringLiteral("Export"), QStringLiteral("Copy"),
        QStringLiteral("Undo"),   QStringLiteral("Spreadsheet")};
    return n;
}

const QStringList& ButtonPictures::okCancelNames() {
    static const QStringList n = {QStringLiteral("Help"), QStringLiteral("OK"), QStringLiteral("Cancel"),
                                  QStringLiteral("Print")};
    return n;
}

bool ButtonPictures::has(const QString& name) { return names().contains(name); }

QImage ButtonPictures::image(const QString& name) {
    // The comma expression registers the resources once, on the first call, and must run before a
    // ":/buttons/" path is opened.
    static const bool registered = (initButtonPictureResources(), true);
    (void)registered;
    if (!has(name))
        return QImage();
    return QImage(QStringLiteral(":/buttons/") + name + QStringLiteral(".png"));
}

QIcon ButtonPictures::icon(const QString& name) {
    const QImage img = image(name);
    return img.isNull() ? QIcon() : QIcon(QPixmap::fromImage(img));
}

// An unknown name yields a null icon, which removes the icon the button had.
void cfSetButtonPicture(QAbstractButton* button, const QString& name) {
    if (button)
        button->setIcon(ButtonPictures::icon(name));
}

void cfSetImageBtnEnabled(bool enabled, QAbstractButton* button) {
    if (button)
        button->setEnabled(enabled);
}
