#include "tests/support/recording_messages.h"

RecordingMessages::RecordingMessages() { install(); }

RecordingMessages::~RecordingMessages() {
    // Leave a working default behind; the test main reinstalls its recorder per test.
    auto& m = commonServices().messages;
    m.show = [](const MessageRequest& r) { return r.cancelButton > 0 ? r.cancelButton : 1; };
    m.wait = PleaseWaitCalls{};
    m.wait.busyOn = [] {};
    m.wait.busyOff = [] {};
    m.wait.busyOffAll = [] {};
    m.wait.pleaseWait = [](const QString&) {};
    m.wait.pleaseWaitOff = [] {};
    m.wait.progressBegin = [](const QString&, int) {};
    m.wait.progressStep = [](int) {};
    m.wait.progressEnd = [] {};
    m.wait.stopRequested = [] { return false; };
}

void RecordingMessages::install() {
    auto& m = commonServices().messages;
    m.show = [this](const MessageRequest& r) { return onShow(r); };
    m.wait.busyOn = [this] { m_waitCalls << QStringLiteral("busyOn"); };
    m.wait.busyOff = [this] { m_waitCalls << QStringLiteral("busyOff"); };
    m.wait.busyOffAll = [this] { m_waitCalls << QStringLiteral("busyOffAll"); };
    m.wait.pleaseWait = [this](const QString& t) { m_waitCalls << QStringLiteral("pleaseWait: ") + t; };
    m.wait.pleaseWaitOff = [this] { m_waitCalls << QStringLiteral("pleaseWaitOff"); };
    m.wait.progressBegin = [this](const QString& f, int n) {
        m_waitCalls << QStringLiteral("progressBegin: %1 %2").arg(f).arg(n);
    };
    m.wait.progressStep = [this](int i) {
        m_waitCalls << QStringLiteral("progressStep: %1").arg(i);
        if (m_stopAfter > 0 && --m_stopAfter == 0)
            m_stopped = true;
    };
    m.wait.progressEnd = [this] { m_waitCalls << QStringLiteral("progressEnd"); };
    m.wait.stopRequested = [this] { return m_stopped; };
}

int RecordingMessages::onShow(const MessageRequest& r) {
    RecordedMessage rec;
    rec.kind = r.kind;
    rec.caption = r.caption;
    rec.text = r.text;
    rec.buttons = r.buttons;
    rec.cancelButton = r.cancelButton;
    rec.icon = r.icon;
    const bool question = r.kind == MsgKind::Dialog && r.buttons.size() > 1;
    if (!m_script.empty()) {
        rec.answer = m_script.front();
        m_script.pop_front();
    } else {
        rec.answer = r.cancelButton > 0 ? r.cancelButton : 1;
        if (question)
            m_unscripted << r.text;
    }
    m_messages.push_back(rec);
    return rec.answer;
}

QStringList RecordingMessages::texts() const {
    QStringList out;
    for (const auto& m : m_messages)
        out << m.text;
    return out;
}

void RecordingMessages::clear() {
    m_messages.clear();
    m_script.clear();
    m_unscripted.clear();
    m_waitCalls.clear();
    m_stopAfter = -1;
    m_stopped = false;
}
