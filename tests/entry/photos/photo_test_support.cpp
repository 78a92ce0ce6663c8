/*
 * Prepares photo rows for the tests, plays the user in the photo dialog and reads the result back.
 * Generated pictures are encoded and inserted into the table under the test's property key, and
 * the reading methods query that table directly, so checks do not depend on the dialog. open()
 * runs the dialog with an action, inside which the slot helpers click and type. Answers to
 * messages and file dialogs are queued before the click that raises them.
 */
#include "tests/entry/photos/photo_test_support.h"

#include "common/files/user_settings.h"
#include "common/picture/picture_decode.h"
#include "common/ui/images.h"
#include "tests/common/ui/file_dialog_driver.h"
#include "tests/support/recording_messages.h"

#include <QBuffer>
#include <QFile>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTest>

namespace {
const QString kDialogName = QStringLiteral("cfEdImagesFm");
}  // namespace

// The seed picks the hue, and the upper left quarter gets the opposite one: seed 8 gives 376 % 360
// = 16 and 196. The seed must not be negative, as hues start at 0.
QImage testPicture(int width, int height, int seed) {
    QImage img(width, height, QImage::Format_RGB32);
    QPainter p(&img);
    p.fillRect(img.rect(), QColor::fromHsv((seed * 47) % 360, 200, 220));
    p.fillRect(QRect(0, 0, width / 2, height / 2), QColor::fromHsv((seed * 47 + 180) % 360, 255, 120));
    return img;
}

QByteArray pictureBytes(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QString PhotosTest::writeFile(const QString& name, const QByteArray& bytes) {
    const QString path = m_files.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
}

void PhotosTest::addRow(int pos, const QImage& image, const QString& desc) {
    addRawRow(pos, pictureBytes(image, "JPG"), desc);
}

void PhotosTest::addRawRow(int pos, const QByteArray& bytes, const QString& desc) {
    // The last two values are filled in by one call, so a percent sign with a digit in the
    // description is not taken for a placeholder.
    fileExec(m_path,
             QStringLiteral("insert into imTbl (prTbl1ID, ImagePos, Image, ImageDesc) values (%1, %2, x'%3', '%4')")
                 .arg(m_key)
                 .arg(pos)
                 .arg(QString::fromLatin1(bytes.toHex()), desc));
}

QStringList PhotosTest::rows() const {
    return fileRows(m_path, QStringLiteral("select imID, ImagePos, ImageDesc, hex(Image) from imTbl where prTbl1ID = "
                                           "%1 order by imID")
                                .arg(m_key));
}

QStringList PhotosTest::positions() const {
    // The second sort key fixes the order when two rows share a position.
    return fileRows(
        m_path,
        QStringLiteral("select ImagePos, ImageDesc from imTbl where prTbl1ID = %1 order by ImagePos, imID").arg(m_key));
}

QImage PhotosTest::storedPicture(int pos) const {
    const QStringList hex = fileRows(
        m_path,
        QStringLiteral("select hex(Image) from imTbl where prTbl1ID = %1 and ImagePos = %2").arg(m_key).arg(pos));
    QImage img;
    // No row, or several at one position, gives a null image.
    if (hex.size() == 1)
        piDecodePicture(QByteArray::fromHex(hex.first().toLatin1()), img);
    return img;
}

void PhotosTest::SetUp() {
    SessionTest::SetUp();
    // Resets the choice so that each test starts with the notice switched on.
    usWriteBool(QString::fromLatin1(usNotShowAgainSection), kDialogName, false);
}

bool PhotosTest::open(std::function<void(TcfEdImagesFm*)> action) {
    // Queued only if the notice will appear; otherwise the answer would be left for a later
    // question.
    if (!usIsNotShowAgain(kDialogName))
        testMessages().answer(2);  // "Remind me again next time"
    whenModalOfClass<TcfEdImagesFm>([action](TcfEdImagesFm* fm) {
        action(fm);
        // The action may have closed the dialog itself. If not, Cancel ends it so that the modal
        // call can return.
        if (fm->isVisible())
            fm->CancelBtn->click();
    });
    return ExecuteEdImages(*m_session);
}

void PhotosTest::click(TcfEdImagesFm* fm, int slot) {
    // Slots count from 1, the array from 0.
    QWidget* panel = fm->Panel[size_t(slot - 1)];
    QTest::mouseClick(panel, Qt::LeftButton, {}, QPoint(5, 5));
}

void PhotosTest::pick(TcfEdImagesFm* fm, int slot, const QString& path) {
    // Only a filled slot asks what to do first; an empty one goes straight to the file dialog.
    if (!imImageIsEmpty(fm->Image[size_t(slot - 1)]))
        testMessages().answer(1);  // "Select a new photo"
    answerFileDialog(path);
    click(fm, slot);
}

void PhotosTest::clear(TcfEdImagesFm* fm, int slot) {
    // Used up in this order, so the slot must hold a photo.
    testMessages().answers({2, 1});  // "Clear this photo", "&Yes"
    click(fm, slot);
}

void PhotosTest::caption(TcfEdImagesFm* fm, int slot, const QString& text) {
    QLineEdit* e = fm->Edit[size_t(slot - 1)];
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, text);
}
