#pragma once
// The first start on a new database asks for the first user in "Welcome": an
// object of this class answers that dialog with a name whenever it shows,
// for the tests that run the program's own start.

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <memory>

class WelcomeAnswerer {
public:
    explicit WelcomeAnswerer(QString name = QStringLiteral("Pat Doe")) : m_name(std::move(name)) {
        m_timer->setInterval(20);
        QObject::connect(m_timer.get(), &QTimer::timeout, [this] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->isVisible() && top->objectName() == QStringLiteral("TWelcomeFm")) {
                    top->findChild<QLineEdit*>(QStringLiteral("NameEdit"))->setText(m_name);
                    top->findChild<QPushButton*>(QStringLiteral("OKBtn"))->click();
                    ++m_answered;
                }
        });
        m_timer->start();
    }
    WelcomeAnswerer(const WelcomeAnswerer&) = delete;
    WelcomeAnswerer& operator=(const WelcomeAnswerer&) = delete;
    // How often "Welcome" was answered.
    int answered() const { return m_answered; }

private:
    QString m_name;
    std::unique_ptr<QTimer> m_timer = std::make_unique<QTimer>();
    int m_answered = 0;
};
