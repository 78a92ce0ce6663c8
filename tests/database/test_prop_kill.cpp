// A process saving a property over and over is killed at random moments: the
// file stays sound and the property's row and loans are wholly the old or
// wholly the new ones.
//
// The saving process is this test program run again with QA_PROP_SAVE_LOOP
// set ("<file>|<key>|<fd>"): only PropSaveLoop.ChildProcess then does
// anything; it tells it is saving by writing one byte to <fd>.
#include "database/prop_read.h"
#include "database/prop_write.h"
#include "model/analysis_bundles.h"
#include "tests/database/prop_fixture.h"

#include <QElapsedTimer>
#include <QFile>
#include <QStringList>

#include "tests/support/test_child.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr const char* kLoopVar = "QA_PROP_SAVE_LOOP";

// The two states the child writes in turn.
TProperty savedState(int which, qint64 key) {
    TProperty p = FullPropertyFixture(TcfAnalType::cfPurchase, TcfPropType::cfMultiFamily, which);
    p.DR.prID1 = int(key);
    return p;
}

bool saveOn(SqliteDb& db, TProperty& p) {
    TAllObj ao(&p, nullptr, nullptr, nullptr, nullptr, nullptr);
    return UpdatePropInDB(ao, db);
}

class PropKill : public PropDbTest {
protected:
    // Starts the saving child; its output goes to a log file of the test's folder.
    pid_t startChild(qint64 key, int writeFd) {
        return spawnTestChild("PropSaveLoop.ChildProcess", kLoopVar,
                              m_path.toStdString() + "|" + std::to_string(key) + "|" + std::to_string(writeFd),
                              folder().toStdString(), pf("child.log").toStdString());
    }
    QString childLog() {
        QFile f(pf("child.log"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
};

}  // namespace

// The child's part: saves the two states in turn until it is killed (or 30 s pass).
TEST(PropSaveLoop, ChildProcess) {
    const char* arg = std::getenv(kLoopVar);
    if (!arg) GTEST_SKIP() << "the saving process of PropKill.KilledWhileSavingLeavesOldOrNew";
    const QStringList parts = QString::fromUtf8(arg).split(QLatin1Char('|'));
    ASSERT_EQ(parts.size(), 3);
    const qint64 key = parts[1].toLongLong();
    const int fd = parts[2].toInt();
    SqliteDb db;
    ASSERT_TRUE(db.open(parts[0], DbOpenMode::OpenExisting));
    TProperty states[2] = {savedState(1, key), savedState(2, key)};
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; timer.elapsed() < 30000; ++i) {
        ASSERT_TRUE(saveOn(db, states[i % 2]));
        if (i == 1) {
            const char ready = 'r';
            ASSERT_EQ(::write(fd, &ready, 1), 1);
        }
    }
}

TEST_F(PropKill, KilledWhileSavingLeavesOldOrNew) {
    const qint64 key = newRow();
    // What reading gives for each state.
    TProperty snaps[2];
    for (int which : {2, 1}) {
        TProperty p = savedState(which, key);
        ASSERT_TRUE(save(p));
        snaps[which - 1] = read(key);
    }
    ASSERT_FALSE(SameStoredProperty(snaps[0], snaps[1]));

    std::mt19937 rng(std::random_device{}());
    const unsigned seed = rng();
    rng.seed(seed);
    std::uniform_int_distribution<int> delayUs(0, 20000);
    int hotJournals = 0;
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE("round " + std::to_string(round) + ", seed " + std::to_string(seed));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t pid = startChild(key, fds[1]);
        ::close(fds[1]);
        ASSERT_GT(pid, 0);
        // Wait until the child is saving.
        pollfd waitFor{fds[0], POLLIN, 0};
        char byte = 0;
        const bool ready = ::poll(&waitFor, 1, 20000) == 1 && ::read(fds[0], &byte, 1) == 1;
        ::close(fds[0]);
        if (ready) std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(ready) << childLog().toStdString();
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << childLog().toStdString();

        hotJournals += QFile::exists(m_path + QStringLiteral("-journal"));
        EXPECT_EQ(rawQuery(m_path, "pragma integrity_check"), QStringList{"ok"});
        EXPECT_EQ(rawOne(m_path, QStringLiteral("select count(*) from mtTbl where prTbl1ID=%1").arg(key)), "2");
        const TProperty now = read(key);
        EXPECT_TRUE(SameStoredProperty(now, snaps[0]) || SameStoredProperty(now, snaps[1]))
            << "the row is neither the old nor the new property";
    }
    RecordProperty("killsInsideATransaction", hotJournals);
}
