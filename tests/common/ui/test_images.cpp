/*
 * Checks the picture functions on real widgets and temporary files: shrinking, fitting into a
 * frame, saving, choosing a file and the pictures on buttons. Most tests draw their input with
 * picture(), pass it through an ImageLabel and compare sizes or geometry, so the expected numbers
 * follow from simple proportions. Where a call opens a file dialog or a message box,
 * answerFileDialog() and testMessages() stand in for the user, and their answers must be set
 * before the call. Tests that compare the whole list of recorded messages count on it being empty
 * when they start.
 */
#include "common/ui/images.h"
#include "common/files/file_filters.h"
#include "tests/common/ui/file_dialog_driver.h"
#include "tests/common/ui/refused_pictures.h"
#include "tests/support/recording_messages.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// Draws a plain picture with a line of another colour across its middle row, so that from two rows
// up it has more than one colour. Both sides must be at least 1; at height 1 the line is row 0 and
// covers the whole picture.
QImage picture(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(QColor(30, 120, 200));
    for (int x = 0; x < w; ++x)
        img.setPixel(x, h / 2, qRgb(250, 250, 0));
    return img;
}

}  // namespace

TEST(Images, ShrinkToWidth) {
    // The height follows the width in proportion: 1500 * 800 / 2000 = 600. The result true means
    // that the picture was changed in place.
    QImage big = picture(2000, 1500);
    EXPECT_TRUE(imShrinkBitmapToWidth(big, 800));
    EXPECT_EQ(big.size(), QSize(800, 600));

    QImage small = picture(600, 400);
    EXPECT_FALSE(imShrinkBitmapToWidth(small, 800));
    EXPECT_EQ(small.size(), QSize(600, 400));
    // A width equal to the limit counts as fitting already, so the answer is false here too.
    EXPECT_FALSE(imShrinkBitmapToWidth(small, 600));

    QImage odd = picture(1000, 333);
    EXPECT_TRUE(imShrinkBitmapToWidth(odd, 500));
    EXPECT_EQ(odd.size(), QSize(500, 166));  // trunc(166.5)

    QImage none;
    EXPECT_FALSE(imShrinkBitmapToWidth(none, 10));
    // The height of 100 is below the picture's 400, but that does not help: the width asked for,
    // 700, exceeds its 600, and the call is refused.
    EXPECT_FALSE(imResizeBitmap(small, 700, 100));  // only smaller widths
}

TEST(Images, EmptyTests) {
    // A null pointer and a null QImage both count as empty, so callers need not tell them apart.
    EXPECT_TRUE(imBitmapIsEmpty(nullptr));
    const QImage empty;
    EXPECT_TRUE(imBitmapIsEmpty(&empty));
    const QImage one = picture(1, 1);
    EXPECT_FALSE(imBitmapIsEmpty(&one));
    ImageLabel image;
    EXPECT_TRUE(imImageIsEmpty(&image));
    EXPECT_TRUE(imImageIsEmpty(nullptr));
    image.setBitmap(one);
    EXPECT_FALSE(imImageIsEmpty(&image));
    // Clearing has to bring the label back to the state it had before setBitmap(), which the same
    // emptiness test then reports.
    imClearImage(&image);
    EXPECT_TRUE(imImageIsEmpty(&image));
}

TEST(Images, FitPictureInFrame) {
    struct Case {
        QSize picture;
        // The frame is 200 x 200 and the picture keeps one pixel free at the edge, which leaves
        // 198. For 400 x 300 the height is 198 * 300 / 400 = 148.5, cut to 148, and the top is
        // (200 - 148) / 2 = 26. The 300 x 400 case is the same with the axes swapped.
        QRect placed;
    } cases[] = {
        {{400, 300}, {1, 26, 198, 148}},  // wider than the frame: full width, centred down
        {{300, 400}, {26, 1, 148, 198}},  // taller: full height, centred across
        {{200, 200}, {1, 1, 198, 198}},
    };
    for (const Case& c : cases) {
        QWidget frame;
        frame.resize(200, 200);
        auto* missing = new QLabel("No photo", &frame);
        auto* image = new ImageLabel(&frame);
        image->setBitmap(picture(c.picture.width(), c.picture.height()));
        // A new child widget counts as hidden until it is shown. Without this call the isHidden()
        // check below would pass even if the fitting left the label alone.
        missing->show();
        imFitImageInPanel(&frame);
        EXPECT_EQ(image->geometry(), c.placed) << c.picture.width() << "x" << c.picture.height();
        // The label's own geometry already has the picture's proportions here, so the picture can
        // be stretched over all of it.
        EXPECT_TRUE(image->stretch());
        EXPECT_TRUE(missing->isHidden());
    }
}

TEST(Images, FitPictureInAFrameWhoseLayoutPlacesIt) {
    // The layout places the image again on every resize: the picture paints
    // fitted into the room the layout gives, its proportions kept.
    struct Case {
        QSize picture;
        // The room is 300 - 2 * 11 = 278 wide and 200 - 2 * 11 = 178 high. The tighter side
        // decides: 800 x 200 fills the width and gets 278 * 200 / 800 = 69.5, cut to 69; 300 x 600
        // fills the height and gets 178 * 300 / 600 = 89.
        QSize painted;  // in the layout's room of 278 x 178
    } cases[] = {{{400, 400}, {178, 178}}, {{800, 200}, {278, 69}}, {{300, 600}, {89, 178}}};
    for (const Case& c : cases) {
        QWidget frame;
        auto* layout = new QVBoxLayout(&frame);
        layout->setContentsMargins(11, 11, 11, 11);
        auto* image = new ImageLabel(&frame);
        // With the size hint ignored, the layout sizes the image by the free room and not by its
        // picture, so all three cases get the same geometry.
        image->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        auto* missing = new QLabel("Click for photo", &frame);
        layout->addWidget(image);
        layout->addWidget(missing);
        image->setBitmap(picture(c.picture.width(), c.picture.height()));
        // Fitting comes before the frame has its final size. The later resize must still give the
        // right result without a second call.
        imFitImageInPanel(&frame);
        frame.resize(300, 200);
        frame.show();
        // The layout does its work while events are handled, so the geometry is read after this.
        QApplication::processEvents();
        EXPECT_TRUE(missing->isHidden());
        // Stretching would distort the picture, because the geometry is now the layout's room and
        // not the picture's shape.
        EXPECT_FALSE(image->stretch());
        // The image gets the full room since a hidden widget takes no space in a layout; the text
        // label must therefore be hidden by now.
        EXPECT_EQ(image->geometry(), QRect(11, 11, 278, 178));
        EXPECT_EQ(image->pictureRect().size(), c.painted) << c.picture.width() << "x" << c.picture.height();
        EXPECT_EQ(image->pictureRect().center(), image->rect().center());

        // Cleared: the label again.
        imClearImage(image);
        // Clearing alone does not settle which of the two widgets is seen; the fitting is run
        // again to bring the text label back.
        imFitImageInPanel(&frame);
        EXPECT_FALSE(missing->isHidden());
        EXPECT_TRUE(image->pictureRect().isEmpty());
    }
}

TEST(Images, FitEmptyPictureShowsTheLabel) {
    QWidget frame;
    frame.resize(200, 200);
    auto* image = new ImageLabel(&frame);
    image->setGeometry(5, 5, 100, 100);
    auto* missing = new QLabel("No photo", &frame);
    // Hidden first, so that the check below proves that the fitting shows it.
    missing->hide();
    imFitImageInPanel(&frame);
    // An empty image shrinks to a width of 1 and gives up the 100 it had.
    EXPECT_EQ(image->width(), 1);
    EXPECT_FALSE(missing->isHidden());

    QWidget bare;  // neither image nor label: nothing happens
    imFitImageInPanel(&bare);
    // Nothing is compared after these two calls; the test is that they return.
    imFitImageInPanel(nullptr);
}

TEST(Images, SaveWritesByExtensionAndEmptyDeletes) {
    QTemporaryDir dir;
    // The folder "photos" does not exist yet, so a successful save also shows that it gets
    // created.
    const QString photo = dir.filePath("photos/house.jpg");
    ImageLabel image;
    image.setBitmap(picture(40, 30));
    ASSERT_TRUE(imSaveImageToFile(&image, photo));
    QImage back(photo);
    EXPECT_EQ(back.size(), QSize(40, 30));
    char format[4] = {};
    // The first bytes are read because the content must match the extension, and a reader that
    // goes by content would load another format under this name just as well.
    QFile f(photo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    f.read(format, 3);
    EXPECT_EQ(QByteArray(format, 3), QByteArray("\xFF\xD8\xFF"));  // a JPEG
    // Closed before the next save deletes the file, since Windows refuses to delete a file that is
    // open.
    f.close();

    imClearImage(&image);
    // Saving an empty image means that there is no picture any more: the old file goes, and the
    // result is still true.
    EXPECT_TRUE(imSaveImageToFile(&image, photo));
    EXPECT_FALSE(QFile::exists(photo));
    EXPECT_TRUE(imSaveImageToFile(&image, photo));  // nothing to delete

    image.setBitmap(picture(4, 4));
    EXPECT_FALSE(imSaveImageToFile(&image, dir.filePath("house.nope")));
    // One message in total: the unknown extension is reported, while the saves and deletions
    // before it added nothing.
    EXPECT_EQ(testMessages().messages().size(), 1u);
    EXPECT_TRUE(testMessages().texts().value(0).startsWith("Error: imSaveImageToFile, "));

    // A plain QLabel holding a pixmap goes through a separate function from ImageLabel.
    QLabel label;
    label.setPixmap(QPixmap::fromImage(picture(8, 6)));
    ASSERT_TRUE(imSaveImageControlToFile(&label, dir.filePath("logo.png")));
    EXPECT_EQ(QImage(dir.filePath("logo.png")).size(), QSize(8, 6));
}

TEST(Images, SelectImageFileLoadsAndShrinks) {
    QTemporaryDir dir;
    const QString pf = dir.filePath("big.png");
    ASSERT_TRUE(picture(2000, 1500).save(pf));
    ImageLabel image;
    SeenFileDialog seen;
    // The answer must be waiting before the call below, which returns only once the dialog has
    // been answered.
    answerFileDialog(pf, &seen);
    ASSERT_TRUE(imSelectImageFile(&image, 800));
    EXPECT_EQ(image.bitmap().size(), QSize(800, 600));
    EXPECT_EQ(seen.title, "Select Image");
    EXPECT_EQ(seen.nameFilter, "Images (*.jpg *.jpeg *.png *.bmp *.gif)");
}

TEST(Images, SelectImageFileTakesBmp) {
    QTemporaryDir dir;
    // The upper-case extension must pass the filter, although the filter lists it in lower case.
    // The format is named in save(), so the content is BMP whatever the file name says.
    const QString pf = dir.filePath("scan.BMP");
    ASSERT_TRUE(picture(30, 20).save(pf, "BMP"));
    ImageLabel image;
    answerFileDialog(pf);
    ASSERT_TRUE(imSelectImageFile(&image, 800));
    EXPECT_EQ(image.bitmap().size(), QSize(30, 20));
    EXPECT_TRUE(testMessages().messages().empty());
}

TEST(Images, SelectedFileThatIsNoPictureLeavesTheImage) {
    QTemporaryDir dir;
    const QString pf = dir.filePath("fake.png");
    {
        // The inner block closes the file, so its text is on disk before the dialog's answer leads
        // to reading it.
        QFile f(pf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("this is no picture at all");
    }
    ImageLabel image;
    image.setBitmap(picture(10, 10));
    answerFileDialog(pf);
    EXPECT_FALSE(imSelectImageFile(&image, 800));
    // The picture set beforehand is still there: a failed choice must not empty or replace it.
    EXPECT_EQ(image.bitmap().size(), QSize(10, 10));
    EXPECT_EQ(testMessages().texts(), QStringList({"The file \"fake.png\" is not a picture that can be read: the "
                                                   "picture is not a JPEG, PNG, BMP or GIF picture."}));

    // An empty name plays the cancelled dialog, which gives false just as an unreadable file does.
    answerFileDialog(QString());  // Cancel
    EXPECT_FALSE(imSelectImageFile(&image, 800));
}

// Each refused file tells why, in the reader's words; the image stays.
TEST(Images, ARefusedPictureSaysWhy) {
    QTemporaryDir dir;
    for (const RefusedPicture& p : refusedPictures()) {
        SCOPED_TRACE(p.name.toStdString());
        const QString pf = writeRefusedPicture(dir.path(), p);
        ImageLabel image;
        image.setBitmap(picture(10, 10));
        // The messages pile up over the rounds, so they are cleared to let the last check compare
        // the full list with this round's single message.
        testMessages().clear();
        answerFileDialog(pf);
        EXPECT_FALSE(imSelectImageFile(&image, 800));
        EXPECT_EQ(image.bitmap().size(), QSize(10, 10));
        const QString message = refusedPictureMessage(pf);
        EXPECT_TRUE(message.contains(p.why)) << message.toStdString();
        EXPECT_EQ(testMessages().texts(), QStringList{message});
    }
}

// A name of a kind not taken is asked about with the kinds taken; "Try Again"
// shows the dialog again, where a picture is taken, in the folder it kept.
TEST(Images, ANameOfAKindNotTakenSaysWhichKindsAre) {
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath("shots"));
    const QString svg = dir.filePath("shots/plan.svg");
    {
        QFile f(svg);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"20\"/>");
    }
    const QString gif = dir.filePath("shots/dot.gif");
    {
        QFile f(gif);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray::fromHex("47494638396101000100800000FFFFFF00000021F90401000000002C00000000010001"
                                    "000002024401003B"));
    }
    ImageLabel image;
    QString folder;
    SeenFileDialog second;
    testMessages().answer(1);  // Try Again
    // The callback sets up the answer for the second dialog while the first is being answered. It
    // captures locals by reference, which is fine as they outlive the call.
    answerFileDialog(svg, nullptr, [&] { answerFileDialog(gif, &second); });
    ASSERT_TRUE(imSelectImageFile(&image, 800, &folder));
    EXPECT_EQ(image.bitmap().size(), QSize(1, 1));
    ASSERT_EQ(testMessages().messages().size(), 1u);
    EXPECT_EQ(testMessages().messages()[0].caption, "Invalid Extension");
    EXPECT_EQ(testMessages().messages()[0].text,
              "You selected a file with an invalid extension.;The pictures taken are JPEG, PNG, BMP and GIF files "
              "(*.jpg, *.jpeg, *.png, *.bmp, *.gif).");
    // Both sides go through QDir so that a different spelling of the same path, such as a closing
    // slash, does not matter.
    EXPECT_EQ(QDir(folder).absolutePath(), QDir(dir.filePath("shots")).absolutePath());
    // Every kind the reader takes passes the filter, under any case.
    for (const char* name : {"a.jpg", "a.JPEG", "a.png", "a.bmp", "a.Gif"})
        EXPECT_TRUE(fiExtInFilter(QString::fromLatin1(name), imImageFilter)) << name;
    // Only the last extension counts: "a.gif.txt" is a text file here.
    for (const char* name : {"a.svg", "a.tif", "a.gif.txt", "a.ppm"})
        EXPECT_FALSE(fiExtInFilter(QString::fromLatin1(name), imImageFilter)) << name;
}

TEST(Images, AllButtonPicturesLoad) {
    // The exact count makes an added or removed picture show up here; change it together with the
    // list.
    ASSERT_EQ(ButtonPictures::names().size(), 18);
    for (const QString& name : ButtonPictures::names()) {
        const QImage img = ButtonPictures::image(name);
        ASSERT_FALSE(img.isNull()) << name.toStdString();
        EXPECT_TRUE(hasSeveralColours(img)) << name.toStdString();
        const QIcon icon = ButtonPictures::icon(name);
        const QImage normal = icon.pixmap(QSize(32, 32), QIcon::Normal).toImage();
        const QImage greyed = icon.pixmap(QSize(32, 32), QIcon::Disabled).toImage();
        // The disabled icon must look different, or users could not tell a greyed button by its
        // picture.
        EXPECT_NE(normal, greyed) << name.toStdString();
    }
    for (const QString& name : ButtonPictures::okCancelNames())
        EXPECT_TRUE(ButtonPictures::has(name));
    // An unknown name yields a null icon and not a failure.
    EXPECT_TRUE(ButtonPictures::icon("NoSuchPicture").isNull());
}

TEST(Images, ImageButtonEnabledOnlySwitchesEnabled) {
    QPushButton b("&OK");
    cfSetButtonPicture(&b, "OK");
    // The key changes when an icon is replaced, so an equal key later proves that switching left
    // the icon alone.
    const qint64 key = b.icon().cacheKey();
    cfSetImageBtnEnabled(false, &b);
    EXPECT_FALSE(b.isEnabled());
    EXPECT_EQ(b.icon().cacheKey(), key);
    cfSetImageBtnEnabled(true, &b);
    EXPECT_TRUE(b.isEnabled());
    cfSetImageBtnEnabled(true, nullptr);
}
