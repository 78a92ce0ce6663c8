#pragma once
// A MessageService for tests: keeps every message and please-wait call, and
// answers questions from a script. A question with no scripted answer gets its
// cancel number (1 when it has none) and is listed in unscripted(), so a test
// can fail on a question it did not expect.

#include "common/services.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <vector>

struct RecordedMessage {
    MsgKind kind = MsgKind::Plain;
    QString caption;
    QString text;
    QStringList buttons;
    int cancelButton = 0;
    MsgIcon icon = MsgIcon::Information;
    int answer = 0;
};

class RecordingMessages {
public:
    // Installs itself into commonServices(); the destructor restores the defaults
    // of the message service only.
    RecordingMessages();
    ~RecordingMessages();
    RecordingMessages(const RecordingMessages&) = delete;
    RecordingMessages& operator=(const RecordingMessages&) = delete;

    void install();

    // Answers for the next questions, in order (1-based button numbers).
    void answer(int button) { m_script.push_back(button); }
    void answers(std::initializer_list<int> buttons) { m_script.insert(m_script.end(), buttons); }

    const std::vector<RecordedMessage>& messages() const { return m_messages; }
    // Texts only, in order.
    QStringList texts() const;
    // Texts of questions (Dialog kind with more than one button) that had no scripted answer.
    const QStringList& unscripted() const { return m_unscripted; }
    // True when some recorded text equals t.
    bool has(const QString& t) const { return texts().contains(t); }
    // Number of recorded messages whose text equals t.
    int count(const QString& t) const { return int(texts().count(t)); }
    // Please-wait calls as readable lines ("pleaseWait: text", "progressBegin: fmt 10", ...).
    const QStringList& waitCalls() const { return m_waitCalls; }
    // Make stopRequested() answer true after n more progress steps (-1 = never).
    void stopAfterSteps(int n) { m_stopAfter = n; }

    void clear();

private:
    int onShow(const MessageRequest& r);

    std::vector<RecordedMessage> m_messages;
    std::deque<int> m_script;
    QStringList m_unscripted;
    QStringList m_waitCalls;
    int m_stopAfter = -1;
    bool m_stopped = false;
};

// The one recorder the test main installs; tests may use it or make their own.
RecordingMessages& testMessages();
