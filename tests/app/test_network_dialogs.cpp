// The network dialogs offscreen: choosing between a local and a server
// database, choosing from one list, and "Network Client Setup".
#include "app/network_dialogs.h"
#include "common/files/folders.h"
#include "common/files/ini.h"
#include "common/program_records.h"
#include "common/services.h"
#include "database/network.h"
#include "tests/support/recording_messages.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Parent folders are made first because QFile creates the file but not the directories above it.
void touch(const QString& pf) {
    QDir().mkpath(QFileInfo(pf).absolutePath());
    QFile f(pf);
    f.open(QIODevice::WriteOnly);
    f.write("db");
}

// Runs the action on the next modal dialog once it shows.
void onModal(std::function<void(QWidget*)> action) {
    // Queue this before the call that opens the dialog: that call does not return until the dialog
    // ends, so the timer has to fire from inside the dialog's own event loop. It keeps polling
    // every 20 ms until a visible modal window turns up. Locals the action captures by reference
    // must outlive that call.
    auto* timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        if (QWidget* w = QApplication::activeModalWidget(); w && w->isVisible()) {
            // Stopped before the action runs, because an action that processes events would
            // otherwise let the timer fire again and re-enter it. deleteLater is used since the
            // timer is still emitting the signal this lambda handles.
            timer->stop();
            timer->deleteLater();
            action(w);
        }
    });
    timer->start();
}

// Finds the widget by its object name. EXPECT is used because ASSERT cannot appear in a function
// that returns a value.
template <class T>
T* child(QWidget* w, const char* name) {
    T* c = w->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

void click(QWidget* w, const char* name) { child<QPushButton>(w, name)->click(); }

class NetworkDialogs : public testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here keeps the test body from running without a temporary folder.
        ASSERT_TRUE(dir.isValid());
        setFolderRoots({dir.filePath("Documents"), dir.filePath("exe")});
        installNetworkDialogs();
        // DataRec outlives a single test, and OneListChoosesCancelsOrIsClosed sets this name to
        // "Alpha"; the "Welcome" label is expected with it empty.
        DataRec.drDatabaseName.clear();
        // Only a path so far; the folder comes into being when a test touches a file in it.
        server = dir.filePath("server/Databases");
    }
    QTemporaryDir dir;
    QString server;
};

}  // namespace

TEST_F(NetworkDialogs, OneLocalAndOneServerDatabaseOpenOnTheServerItem) {
    touch(paGetDbPfFromDBName("DB1"));
    touch(server + "/Office.qadb");
    NetworkConfig.ServerDataPath = server;

    // Each pass opens a new dialog: the first switches to the local database, the second presses
    // OK on the preselected server item.
    for (bool pickLocal : {true, false}) {
        QStringList seen;
        onModal([&](QWidget* w) {
            EXPECT_EQ(w->objectName(), QStringLiteral("TdbSelNet2Fm"));
            EXPECT_EQ(w->windowTitle(), QStringLiteral("Select Database"));
            auto* net = child<QListWidget>(w, "lbNetwork");
            auto* local = child<QListWidget>(w, "lbLocal");
            // Recorded before any choice is made, so both passes expect the same values: "Office"
            // current, one server item selected, no local one.
            seen << child<QLabel>(w, "WishToLbl")->text() << child<QLabel>(w, "CurrentDBLbl")->text()
                 << net->currentItem()->text() << QString::number(net->selectedItems().size())
                 << QString::number(local->selectedItems().size());
            EXPECT_TRUE(child<QLabel>(w, "NetworkLbl")->text().startsWith("Databases in  "));
            if (pickLocal) {
                local->setFocus();  // entering the local list unselects the server one
                // Lets the focus change be handled before a local row is picked.
                QApplication::processEvents();
                local->setCurrentRow(0);
                EXPECT_TRUE(net->selectedItems().isEmpty());
            }
            click(w, "OKBtn");
        });
        // Starts as the opposite of the expected answer, so the checks below pass only if the call
        // wrote it: picking local begins with ntUseNetworkData and must end with ntUseLocalData.
        TntUseLocalOrNetworkData location = pickLocal ? ntUseNetworkData : ntUseLocalData;
        QString chosen;
        EXPECT_EQ(ntSelectDatabase("use", location, chosen), dbSelectOK);
        EXPECT_EQ(seen, (QStringList{"Please select the database you wish to use.", "Welcome to Quorvane Analyzer",
                                     "Office", "1", "0"}));
        if (pickLocal) {
            EXPECT_EQ(location, ntUseLocalData);
            EXPECT_EQ(chosen, paGetDbPfFromDBName("DB1"));
        } else {
            EXPECT_EQ(location, ntUseNetworkData);
            EXPECT_EQ(QFileInfo(chosen).fileName(), QStringLiteral("Office.qadb"));
        }
    }
}

TEST_F(NetworkDialogs, OneListChoosesCancelsOrIsClosed) {
    StringList pfs;
    // These files are never created; the dialog gets only their paths.
    pfs.add(dir.filePath("a/Alpha.qadb"));
    pfs.add(dir.filePath("a/Beta.qadb"));
    DataRec.drDatabaseName = "Alpha";
    struct Case {
        const char* action;  // "second", "cancel", "close"
        TdbSelectNewDb result;
        const char* chosen;
    };
    // Cancel and closing the window give different results, though both leave the chosen path
    // empty.
    const Case cases[] = {{"second", dbSelectOK, "Beta"}, {"cancel", dbSelectCancel, ""}, {"close", dbSelectNoData, ""}};
    for (const Case& c : cases) {
        QString current;
        onModal([&](QWidget* w) {
            auto* lb = child<QListWidget>(w, "LB");
            current = child<QLabel>(w, "CurrentDBLbl")->text();
            EXPECT_EQ(lb->count(), 2);
            EXPECT_EQ(lb->currentRow(), 0);
            const QString action = QString::fromLatin1(c.action);
            if (action == "second") {
                lb->setCurrentRow(1);
                click(w, "OKBtn");
            } else if (action == "cancel") {
                click(w, "CancelBtn");
            } else {
                w->close();
            }
        });
        // Declared anew for each case, so "Beta" from the first cannot carry over into the cancel
        // and close cases.
        QString chosen;
        EXPECT_EQ(ExecSelNet1(ntUseLocalData, "use", pfs, chosen), c.result) << c.action;
        EXPECT_EQ(paGetDbNameFromDbPF(chosen), QString::fromLatin1(c.chosen));
        EXPECT_EQ(current, QStringLiteral("You are currently in database \"Alpha\""));
    }
}

TEST_F(NetworkDialogs, ClientSetupRefusesAMissingOrEmptyFolderAndKeepsTheUserId) {
    // This folder exists but holds no database, while the "missing" path below is never created:
    // one input for each refusal message.
    QDir().mkpath(dir.filePath("empty"));
    touch(server + "/Office.qadb");
    QDir().mkpath(paGetIniFilesPath());
    NetworkConfig.LastAgentID = 5;

    const QString missing = dir.filePath("missing/Databases");
    QStringList shown;
    onModal([&](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Network Client Setup"));
        auto* edit = child<QLineEdit>(w, "ServerNameEdit");
        EXPECT_EQ(edit->text(), QString());  // the edit starts empty
        EXPECT_EQ(edit->maxLength(), 150);
        for (const QString& path : {missing, dir.filePath("empty")}) {
            // Cleared before each click so that shown gains only the message this path caused.
            testMessages().clear();
            edit->setText(path);
            click(w, "OKBtn");
            shown << testMessages().texts();
            EXPECT_TRUE(w->isVisible());  // the dialog stays open
        }
        // The third try, in the same dialog, is accepted and ends it.
        edit->setText(server);
        click(w, "OKBtn");
    });
    TntConfigRec rec = NetworkConfig;
    // A differing old path shows that the accepted one replaces it; LastAgentID comes along as 5
    // from the copy.
    rec.ServerDataPath = "/before";
    EXPECT_TRUE(ExecEdDBPath(rec));
    EXPECT_EQ(shown, (QStringList{"The path you specified does not exist.",
                                  "No valid Quorvane Analyzer databases exist;on the path you specified."}));
    // Refusing the path must not create any part of it.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("missing")));
    EXPECT_EQ(rec.ServerDataPath, server);
    EXPECT_EQ(rec.LastAgentID, 5);
    const IniFile ini(paGetUserIniPF());
    // The "?" default makes an absent key fail the comparison.
    EXPECT_EQ(ini.readString("Network", "ServerName", "?"), server);
    EXPECT_EQ(ini.readString("Network", "LastAgentID", "?"), QStringLiteral("5"));

    // Cancel keeps the record.
    onModal([&](QWidget* w) { click(w, "CancelBtn"); });
    TntConfigRec kept{"/kept", 2};
    EXPECT_FALSE(ExecEdDBPath(kept));
    EXPECT_EQ(kept.ServerDataPath, QStringLiteral("/kept"));
}
