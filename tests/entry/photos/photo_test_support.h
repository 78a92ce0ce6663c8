#pragma once
// The photos dialog on the session's property: pictures made in code, rows
// put into the file directly and read back with their bytes.

#include "entry/photos/ed_images.h"
#include "tests/entry/session_fixture.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QTemporaryDir>

#include <functional>

// A picture of the size whose colours tell it apart (seed shifts them).
QImage testPicture(int width, int height, int seed = 0);
// The picture's bytes in a format ("JPG", "PNG").
QByteArray pictureBytes(const QImage& image, const char* format);

class PhotosTest : public SessionTest {
protected:
    // Every test starts with the "Three Pages" reminder switched on.
    void SetUp() override;

    // A file of the folder holding the bytes; its path.
    QString writeFile(const QString& name, const QByteArray& bytes);
    // A row of the property with a JPEG of the picture (or raw bytes) at the position.
    void addRow(int pos, const QImage& image, const QString& desc);
    void addRawRow(int pos, const QByteArray& bytes, const QString& desc);
    // "imID|ImagePos|ImageDesc|hex(Image)" of the property's rows by imID.
    QStringList rows() const;
    // "ImagePos|ImageDesc" in position order.
    QStringList positions() const;
    // The stored picture of the row at the position, decoded.
    QImage storedPicture(int pos) const;

    // Opens the dialog on the session; the action runs once it shows. The
    // "Three Pages" reminder, while it is on, is answered "Remind me again
    // next time". The dialog's answer.
    bool open(std::function<void(TcfEdImagesFm*)> action);
    // A click on a slot (1..18).
    static void click(TcfEdImagesFm* fm, int slot);
    // Picks the file into a slot: for a filled slot "Select a new photo" is answered first.
    void pick(TcfEdImagesFm* fm, int slot, const QString& path);
    // Clears a filled slot ("Clear this photo", then Yes).
    void clear(TcfEdImagesFm* fm, int slot);
    // Types a caption under a slot.
    static void caption(TcfEdImagesFm* fm, int slot, const QString& text);

    QTemporaryDir m_files;
};
