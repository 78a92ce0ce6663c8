// The photos dialog on a real file: empty slots and the reminder, stored
// widths, captions, clearing with the gaps closing up, positions renumbered,
// nothing written without OK or under a write guard, a refused write rolled
// back with the dialog left open, pictures that cannot be read, export, and
// Undo putting the loaded rows back.
#include "tests/entry/photos/photo_test_support.h"

#include "common/forms/form_sizes.h"
#include "common/picture/picture_decode.h"
#include "common/ui/images.h"
#include "entry/guarded_writer.h"
#include "tests/common/ui/file_dialog_driver.h"
#include "tests/common/ui/refused_pictures.h"
#include "tests/support/recording_messages.h"

#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {


// Counts the reminder in what has been recorded since the last clear(), so a caller that clears
// first counts from zero again.
int reminders() {
    int n = 0;
    for (const RecordedMessage& m : testMessages().messages())
        if (m.caption == "Three Pages")
            ++n;
    return n;
}

// Bitwise CRC-32 in its reflected form, the checksum PNG puts behind each chunk. The mask 0u -
// (crc & 1u) is all ones when the low bit is set and 0 otherwise, so the polynomial is mixed in
// only for a 1 shifted out. The cast to quint8 keeps a negative char from spreading its sign bits
// over the upper bytes.
quint32 crc32(const QByteArray& data) {
    quint32 crc = 0xFFFFFFFFu;
    for (char ch : data) {
        crc ^= quint8(ch);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A small PNG whose header claims the size (its checksum made right).
QByteArray pngClaiming(int width, int height) {
    QByteArray png = pictureBytes(testPicture(4, 4), "PNG");
    // Writes big-endian, as PNG stores its numbers: k = 0 takes the top byte with a shift of 24, k
    // = 3 the lowest with a shift of 0.
    auto put32 = [&](int at, quint32 v) {
        for (int k = 0; k < 4; ++k)
            png[at + k] = char((v >> (24 - 8 * k)) & 0xFF);
    };
    // The signature takes bytes 0 to 7 and the first chunk's length 8 to 11, its type stands at
    // 12, and the width and height follow at 16 and 20.
    put32(16, quint32(width));
    put32(20, quint32(height));
    // The checksum covers the 4 type bytes and the 13 header bytes, 17 from offset 12, and stands
    // right behind them at 29. It has to come after both sizes are written, or a reader would
    // refuse the file for its checksum and never get to judge the size.
    put32(29, crc32(png.mid(12, 17)));
    return png;
}

using PhotosDialog = PhotosTest;

// The action presses no button, and open() still has to come back with false. The caption of slot
// 1 is only a default shown in the box, so it must neither raise the text flag nor lead to a row.
TEST_F(PhotosDialog, NoPhotosGiveEighteenEmptySlotsAndTheReminder) {
    EXPECT_FALSE(open([](TcfEdImagesFm* fm) {
        EXPECT_EQ(fm->windowTitle(), "Property Photos");
        ASSERT_EQ(fm->PageControl->count(), 3);
        EXPECT_EQ(fm->PageControl->tabText(0), "Page 1");
        EXPECT_EQ(fm->PageControl->tabText(2), "Page 3");
        for (int i = 0; i < kPhotoSlots; ++i) {
            EXPECT_TRUE(imImageIsEmpty(fm->Image[size_t(i)])) << i;
            EXPECT_EQ(fm->Edit[size_t(i)]->text(), i == 0 ? "Main Property Photo" : "") << i;
        }
        EXPECT_TRUE(fm->findChild<QLabel*>("PanelLbl18")->text() == "Click for Photo");
        EXPECT_FALSE(fm->FTextModifiedArr[0]);  // the default caption is no change
    }));
    ASSERT_EQ(reminders(), 1);
    const RecordedMessage& r = testMessages().messages().front();
    EXPECT_EQ(r.text,
              "Please notice that you have three pages of photos,;and that you can type a caption under each photo.");
    EXPECT_TRUE(rows().isEmpty());

    // "Do not show again" silences it for the next openings.
    testMessages().clear();
    testMessages().answer(1);
    // Calls ExecuteEdImages directly because open() would give its own answer to the reminder;
    // here the scripted answer 1 has to reach it.
    whenModalOfClass<TcfEdImagesFm>([](TcfEdImagesFm* fm) { fm->CancelBtn->click(); });
    EXPECT_FALSE(ExecuteEdImages(*m_session));
    open([](TcfEdImagesFm*) {});
    // The one reminder counted is that of the direct opening after the clear; the opening through
    // open() added none.
    EXPECT_EQ(reminders(), 1);
    EXPECT_TRUE(testMessages().unscripted().isEmpty());
}

// Two limits act one after the other: a picked file is cut to 1200 wide on its way into the slot,
// and OK then stores slot 1 at up to 1200 but the others at up to 800. So 3000 x 2000 ends as 1200
// x 800 in slot 1 and as 800 x 533 in slot 2, while 640 x 480 is not enlarged.
TEST_F(PhotosDialog, PhotosAreStoredShrunkAndCaptionsOnlyWithAPhoto) {
    const QString big = writeFile("big.jpg", pictureBytes(testPicture(3000, 2000, 1), "JPG"));
    const QString other = writeFile("other.png", pictureBytes(testPicture(3000, 2000, 2), "PNG"));
    const QString small = writeFile("small.jpg", pictureBytes(testPicture(640, 480, 3), "JPG"));
    EXPECT_TRUE(open([&](TcfEdImagesFm* fm) {
        pick(fm, 1, big);
        pick(fm, 2, other);
        pick(fm, 3, small);
        EXPECT_EQ(fm->Image[0]->bitmap().width(), 1200);  // a picked file comes in at most 1200 wide
        caption(fm, 2, "back yard");
        caption(fm, 4, "under an empty slot");
        fm->OKBtn->click();
    }));
    // Slot 1 gets its default caption although nobody typed it, a typed caption gets a capital
    // first letter, and the caption under the empty slot 4 makes no row.
    EXPECT_EQ(positions(), QStringList({"0|Main Property Photo", "1|Back yard", "2|"}));
    EXPECT_EQ(storedPicture(0).size(), QSize(1200, 800));
    EXPECT_EQ(storedPicture(1).size(), QSize(800, 533));
    EXPECT_EQ(storedPicture(2).size(), QSize(640, 480));
    EXPECT_TRUE(testMessages().unscripted().isEmpty());
}

TEST_F(PhotosDialog, ACaptionAloneKeepsThePictureBytes) {
    addRow(0, testPicture(300, 200, 1), "Front");
    // The bytes begin like a JPEG but hold no picture, so the row loads with a caption and an
    // empty slot. Only the unset image flag tells this slot from a cleared one, and OK must update
    // the row, not delete it.
    addRawRow(1, QByteArrayLiteral("\xFF\xD8\xFF\xE0 not really a picture"), "Broken");
    const QStringList before = rows();
    EXPECT_TRUE(open([&](TcfEdImagesFm* fm) {
        EXPECT_FALSE(imImageIsEmpty(fm->Image[0]));
        EXPECT_TRUE(imImageIsEmpty(fm->Image[1]));  // a stored blob that cannot be read shows empty
        EXPECT_EQ(fm->Edit[1]->text(), "Broken");
        caption(fm, 1, "front porch");
        caption(fm, 2, "still broken");
        fm->OKBtn->click();
    }));
    const QStringList after = rows();
    ASSERT_EQ(after.size(), 2);
    EXPECT_EQ(after[0].section('|', 2, 2), "Front porch");
    // Field 3 is the hex of the blob. Encoding a JPEG again would change its bytes, so equality
    // shows that the caption was written without the picture.
    EXPECT_EQ(after[0].section('|', 3), before[0].section('|', 3));
    EXPECT_EQ(after[1].section('|', 2, 2), "Still broken");
    EXPECT_EQ(after[1].section('|', 3), before[1].section('|', 3));
}

TEST_F(PhotosDialog, ClearingClosesTheGapAtTheNextOpening) {
    // Each picture has its own width, 100 to 140, so a slot can be traced to its row: P4 has i = 3
    // and is 130 wide.
    for (int i = 0; i < 5; ++i)
        addRow(i, testPicture(100 + 10 * i, 80, i), QStringLiteral("P%1").arg(i + 1));
    EXPECT_TRUE(open([&](TcfEdImagesFm* fm) {
        clear(fm, 3);
        EXPECT_TRUE(imImageIsEmpty(fm->Image[2]));
        fm->OKBtn->click();
    }));
    // Only the cleared row goes. The rows behind it still match their slots in this dialog, so
    // they keep positions 3 and 4, and the gap closes only when the next opening fills the slots
    // in order.
    EXPECT_EQ(positions(), QStringList({"0|P1", "1|P2", "3|P4", "4|P5"}));
    open([](TcfEdImagesFm* fm) {
        EXPECT_EQ(fm->Edit[2]->text(), "P4");
        EXPECT_EQ(fm->Image[2]->bitmap().width(), 130);
        EXPECT_EQ(fm->Edit[3]->text(), "P5");
        EXPECT_TRUE(imImageIsEmpty(fm->Image[4]));
    });

    // "&No" at the confirmation keeps the photo.
    open([&](TcfEdImagesFm* fm) {
        // The first 2 is "Clear this photo", the second is "&No" at the confirmation.
        testMessages().answers({2, 2});
        click(fm, 1);
        EXPECT_FALSE(imImageIsEmpty(fm->Image[0]));
        EXPECT_FALSE(fm->FImageModifiedArr[0]);
    });
    EXPECT_TRUE(testMessages().unscripted().isEmpty());
}

// Positions count from 0 and slots from 1, so slot 5 is stored as position 4. Loading goes by the
// order of the positions and not by their values, which is why that photo comes back in slot 3.
TEST_F(PhotosDialog, KeptRowsTakeTheirSlotPositions) {
    // A photo picked with empty slots before it keeps its slot's position...
    addRow(0, testPicture(100, 80, 1), "A");
    addRow(1, testPicture(100, 80, 2), "B");
    const QString file = writeFile("new.png", pictureBytes(testPicture(200, 100, 3), "PNG"));
    EXPECT_TRUE(open([&](TcfEdImagesFm* fm) {
        pick(fm, 5, file);
        caption(fm, 5, "fifth");
        fm->OKBtn->click();
    }));
    EXPECT_EQ(positions(), QStringList({"0|A", "1|B", "4|Fifth"}));
    // ...and shows in the first free slot at the next opening.
    open([](TcfEdImagesFm* fm) {
        EXPECT_EQ(fm->Edit[2]->text(), "Fifth");
        EXPECT_EQ(fm->Image[2]->bitmap().size(), QSize(200, 100));
    });

    // Rows at positions 0, 3 and 7: any OK renumbers them 0, 1, 2.
    fileExec(m_path, "delete from imTbl");
    addRow(0, testPicture(100, 80, 1), "Zero");
    addRow(3, testPicture(100, 80, 2), "Three");
    addRow(7, testPicture(100, 80, 3), "Seven");
    EXPECT_TRUE(open([](TcfEdImagesFm* fm) {
        // Only slot 2 is edited, yet the untouched row of slot 3 must move from position 7 to 2 as
        // well.
        caption(fm, 2, "second");
        fm->OKBtn->click();
    }));
    EXPECT_EQ(positions(), QStringList({"0|Zero", "1|Second", "2|Seven"}));
}

TEST_F(PhotosDialog, NothingIsWrittenWithoutOkOrUnderAGuard) {
    addRow(0, testPicture(100, 80, 1), "Front");
    // Position 4 leaves a gap on purpose: a renumbering that slipped through on Cancel or under
    // the guard would show in rows(). The row loads into slot 2, so slot 3 is the first empty one.
    addRow(4, testPicture(100, 80, 2), "Side");
    const QString file = writeFile("new.jpg", pictureBytes(testPicture(200, 100, 3), "JPG"));
    const QStringList before = rows();
    EXPECT_FALSE(open([&](TcfEdImagesFm* fm) {
        pick(fm, 3, file);
        clear(fm, 1);
        caption(fm, 2, "changed");
        fm->CancelBtn->click();
    }));
    EXPECT_EQ(rows(), before);

    // Under the guard the slots and captions are disabled, and OK must report false just as Cancel
    // does.
    CloudReadOnly = true;
    EXPECT_FALSE(open([&](TcfEdImagesFm* fm) {
        EXPECT_FALSE(fm->Panel[0]->isEnabled());
        EXPECT_FALSE(fm->Edit[0]->isEnabled());
        click(fm, 3);  // no file dialog: the click does nothing
        EXPECT_TRUE(imImageIsEmpty(fm->Image[2]));
        fm->OKBtn->click();
    }));
    // The flag outlives the dialog, so it is put back by hand.
    CloudReadOnly = false;
    EXPECT_EQ(rows(), before);
    EXPECT_TRUE(testMessages().unscripted().isEmpty());
}

TEST_F(PhotosDialog, ARefusedWriteRollsBackAndKeepsTheSlots) {
    addRow(0, testPicture(100, 80, 1), "Front");
    const QStringList before = rows();
    // With one row in the file the first two inserts find 1 and 2 rows and pass; the third finds 3
    // and is aborted. By then an update and two inserts have gone through, so the rollback has
    // real work to undo.
    fileExec(m_path, QStringLiteral("create trigger refuse_third before insert on imTbl "
                                    "when (select count(*) from imTbl) >= 3 "
                                    "begin select raise(abort, 'no more photos'); end"));
    QStringList paths;
    for (int i = 0; i < 3; ++i)
        paths << writeFile(QStringLiteral("p%1.jpg").arg(i), pictureBytes(testPicture(120, 90, i + 5), "JPG"));
    EXPECT_TRUE(open([&](TcfEdImagesFm* fm) {
        caption(fm, 1, "front door");  // the first write, an update
        for (int i = 0; i < 3; ++i)
            pick(fm, i + 2, paths[i]);
        fm->OKBtn->click();
        EXPECT_TRUE(fm->isVisible());
        // One failed OK must give one error message, not one for each row.
        int errors = 0;
        for (const QString& t : testMessages().texts())
            errors += t.startsWith("Error: ") ? 1 : 0;
        EXPECT_EQ(errors, 1);
        // Both sides are checked after the failure: the file is back at its old rows, while the
        // slots still hold the caption and the pictures for another try.
        EXPECT_EQ(rows(), before);
        EXPECT_EQ(fm->Edit[0]->text(), "Front door");
        EXPECT_EQ(fm->Image[3]->bitmap().size(), QSize(120, 90));
        // Once the file takes the rows, OK writes them all.
        fileExec(m_path, "drop trigger refuse_third");
        // This second OK has to write the same four changes again, so the failed one must not have
        // dropped the change flags.
        fm->OKBtn->click();
    }));
    EXPECT_EQ(positions(), QStringList({"0|Front door", "1|", "2|", "3|"}));
}

TEST_F(PhotosDialog, FilesThatAreNoReadablePictureLeaveTheSlot) {
    const QByteArray jpeg = pictureBytes(testPicture(400, 300, 1), "JPG");
    const QString truncated = writeFile("cut.jpg", jpeg.left(jpeg.size() / 3));
    // A file of a few bytes that claims 900 million pixels, so its size on disk gives no hint of
    // the memory a decoder would need.
    const QString huge = writeFile("huge.png", pngClaiming(30000, 30000));
    // Each file with a word of the reason its message gives.
    std::vector<std::pair<QString, QString>> files = {{truncated, QStringLiteral("cut short")},
                                                      {huge, QStringLiteral("million pixels")}};
    for (const RefusedPicture& p : refusedPictures())
        files.emplace_back(writeFile(p.name, p.bytes), p.why);
    addRow(0, testPicture(100, 80, 2), "Front");
    open([&](TcfEdImagesFm* fm) {
        const QImage shown = fm->Image[0]->bitmap();
        for (const auto& [path, why] : files) {
            // Slot 1 is filled and slot 2 empty. They take different ways to the file dialog, as
            // the filled one asks its question first, and both must survive a refusal.
            for (int slot : {1, 2}) {
                SCOPED_TRACE(path.toStdString() + " slot " + std::to_string(slot));
                // Cleared for each round, so a message from an earlier file or slot can't satisfy
                // the check below.
                testMessages().clear();
                pick(fm, slot, path);
                const QString message = refusedPictureMessage(path);
                EXPECT_TRUE(message.contains(why)) << message.toStdString();
                EXPECT_TRUE(testMessages().has(message)) << testMessages().texts().join('|').toStdString();
                // A flag raised here would make OK treat the slot as changed, although its picture
                // is the old one.
                EXPECT_FALSE(fm->FImageModifiedArr[size_t(slot - 1)]);
            }
        }
        EXPECT_EQ(fm->Image[0]->bitmap(), shown);
        EXPECT_TRUE(imImageIsEmpty(fm->Image[1]));
        // A cancelled choice leaves the slot too.
        answerFileDialog(QString());
        click(fm, 2);
        EXPECT_TRUE(imImageIsEmpty(fm->Image[1]));
        EXPECT_FALSE(fm->FImageModifiedArr[1]);
    });
}

TEST_F(PhotosDialog, ExportWritesTheSlotsPicture) {
    addRow(0, testPicture(320, 240, 1), "Front");
    const QStringList before = rows();
    // The name has no extension; the export is expected to add ".jpg" itself.
    const QString target = m_files.filePath("exported");
    SeenFileDialog seen;
    open([&](TcfEdImagesFm* fm) {
        testMessages().answer(3);  // "Export this photo"
        answerFileDialog(target, &seen);
        click(fm, 1);
        // Exporting only reads the slot, so it must not count as a change of the photo.
        EXPECT_FALSE(fm->FImageModifiedArr[0]);
    });
    EXPECT_EQ(seen.title, "Save Image");
    EXPECT_EQ(seen.acceptMode, QFileDialog::AcceptSave);
    QImage back;
    ASSERT_TRUE(piReadPictureFile(target + ".jpg", back));
    EXPECT_EQ(back.size(), QSize(320, 240));
    EXPECT_TRUE(testMessages().has("The image was exported to;" + target + ".jpg"));
    const RecordedMessage* question = nullptr;
    for (const RecordedMessage& m : testMessages().messages())
        if (m.caption == "Property Photo")
            question = &m;
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->text, "Select, clear, or export photo");
    EXPECT_EQ(question->buttons,
              QStringList({"Select a new photo", "Clear this photo", "Export this photo", "&Cancel"}));
    EXPECT_EQ(rows(), before);
}

TEST_F(PhotosDialog, UndoPutsTheLoadedPhotosBack) {
    addRow(0, testPicture(100, 80, 1), "Front");
    addRow(1, testPicture(100, 80, 2), "Back");
    // The rows went into the file behind the session's back, so the property is loaded again to
    // make them the state Undo returns to.
    ASSERT_TRUE(m_session->LoadAndShowProp(m_key));
    const QString loaded = positions().join(",");
    // Position, caption and bytes are compared but not imID, so rows put back under new keys pass
    // too.
    const QStringList loadedHex =
        fileRows(m_path, QStringLiteral("select ImagePos, hex(Image) from imTbl order by ImagePos"));
    const QString file = writeFile("new.jpg", pictureBytes(testPicture(200, 100, 3), "JPG"));
    EXPECT_TRUE(open([&](TcfEdImagesFm* fm) {
        clear(fm, 2);
        pick(fm, 1, file);
        caption(fm, 1, "new front");
        fm->OKBtn->click();
    }));
    EXPECT_TRUE(m_session->ImageIsModified());
    EXPECT_EQ(positions(), QStringList({"0|New front"}));
    // A second opening takes no new snapshot.
    EXPECT_FALSE(open([](TcfEdImagesFm*) {}));

    testMessages().answers({1, 1});  // "&Undo the changes", "&Yes"
    m_session->HandleUndoClick();
    EXPECT_EQ(positions().join(","), loaded);
    EXPECT_EQ(fileRows(m_path, QStringLiteral("select ImagePos, hex(Image) from imTbl order by ImagePos")), loadedHex);
    EXPECT_TRUE(testMessages().unscripted().isEmpty());
}

}  // namespace

namespace {

// A wide picture is fitted into its slot: every slot of a page keeps the
// size of the others, and the picture paints inside its own slot.
TEST_F(PhotosTest, AWidePictureKeepsTheSlotsSizes) {
    // A picture far wider than its slot stands next to a tiny one, so a layout that followed the
    // picture sizes would give the two slots different widths.
    addRow(0, testPicture(1600, 1000, 1), "Front");
    addRow(1, testPicture(40, 30, 2), "Back");
    EXPECT_FALSE(open([](TcfEdImagesFm* fm) {
        fm->resize(760, 560);
        // The resize reaches the slots through the event loop; sizes read before this could still
        // be the old ones.
        QApplication::processEvents();
        const QSize first = fm->Panel[0]->size();
        for (int i = 1; i < 6; ++i) {  // the six slots of page 1, to the pixel the layout shares out
            EXPECT_NEAR(fm->Panel[size_t(i)]->width(), first.width(), 1) << "slot " << i + 1;
            EXPECT_NEAR(fm->Panel[size_t(i)]->height(), first.height(), 1) << "slot " << i + 1;
        }
        EXPECT_LE(fm->Panel[0]->width(), fm->PageControl->width() / 3);
        // pictureRect() is relative to the image widget, so it is moved by that widget's place to
        // compare it with the slot's own rectangle.
        const QRect picture = fm->Image[0]->pictureRect().translated(fm->Image[0]->pos());
        EXPECT_TRUE(fm->Panel[0]->rect().contains(picture)) << "the picture inside its slot";
        EXPECT_FALSE(picture.isEmpty());
        fm->CancelBtn->click();
    }));
}

}  // namespace
