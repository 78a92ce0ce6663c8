#pragma once
// A fixture for tests on real folders: a fresh folder under the test HOME with
// a home of its own whose name holds an apostrophe and "Ü", the folder roots
// pointed into it (the test listener has put the globals and hooks back).

#include "common/cmdline.h"
#include "common/common_hooks.h"
#include "common/halt.h"
#include "common/files/ini.h"
#include "common/program_records.h"
#include "common/services.h"
#include "tests/support/recording_messages.h"
#include "tests/support/test_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>

class FolderTest : public testing::Test {
protected:
    void SetUp() override {
        m_dir = std::make_unique<QTemporaryDir>(testHome() + QStringLiteral("/case-XXXXXX"));
        ASSERT_TRUE(m_dir->isValid());
        m_home = m_dir->path() + QString::fromUtf8("/Ann O'Brien Ü");
        ASSERT_TRUE(QDir().mkpath(m_home + "/Documents"));
        ASSERT_TRUE(QDir().mkpath(m_home + "/bin"));
        setFolderRoots({m_home + "/Documents", m_home + "/bin"});
    }

    // The home of this test (no trailing "/").
    const QString& home() const { return m_home; }
    // A path under the home.
    QString at(const QString& relative) const { return m_home + '/' + relative; }
    // The program's documents folder, with its "/".
    QString programDocs() const { return m_home + "/Documents/QuorvaneAnalyzer/"; }

    static void writeFile(const QString& path, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
        f.write(bytes);
    }
    static QByteArray readFile(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static bool exists(const QString& path) {
        const QFileInfo info(path);
        return info.exists() || info.isSymLink();
    }
    // Entry names of a folder, sorted, without "." and "..".
    static QStringList entries(const QString& folder) {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                      QDir::Name);
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_home;
};

// Texts for comparisons whose failures must be readable (gtest prints Qt
// texts as raw bytes).
inline std::string str(const QString& s) { return s.toStdString(); }
inline std::string str(const QStringList& l) { return l.join(QStringLiteral(" | ")).toStdString(); }
