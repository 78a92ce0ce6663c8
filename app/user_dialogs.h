#pragma once
// The users' dialogs: "Welcome" (the first user), "User Information" (the
// current user's data, disclaimer, photo and logo), "Users" (the choice among
// several users) and "Password" (a user whose row holds a password).

#include "database/agent.h"

#include <QDialog>
#include <QString>

// The written-help topic of the users, user-information and password dialogs.
inline constexpr int UsersHelpTopic = 1423;

class ImageLabel;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QFrame;

// The nick of a name: its first word, or, when that is longer than 8
// characters, the first letters of the first two words ("Christopher Smith"
// -> "CS"); one word over 8 characters gives its first 8.
QString GetNick(const QString& name);

class TWelcomeFm : public QDialog {
    Q_OBJECT
public:
    explicit TWelcomeFm(QWidget* parent = nullptr);
    QLineEdit* NameEdit = nullptr;
    QPushButton* OKBtn = nullptr;

private:
    void okClicked();
};

// Shows "Welcome"; true when it closed with OK (the user added, or the add
// failed after its message).
bool ShowWelcome();

class TagEditFm : public QDialog {
    Q_OBJECT
public:
    explicit TagEditFm(QWidget* parent = nullptr);
    ~TagEditFm() override;

    QLineEdit* AgentNameEdit = nullptr;
    QLineEdit* Phone1Edit = nullptr;
    QLineEdit* Phone2Edit = nullptr;
    QLineEdit* Phone3Edit = nullptr;
    QLineEdit* EmailEdit = nullptr;
    QLineEdit* CompanyEdit = nullptr;
    QLineEdit* Addr1Edit = nullptr;
    QLineEdit* Addr2Edit = nullptr;
    QLineEdit* AddrStreetEdit = nullptr;
    QLineEdit* CSZEdit = nullptr;
    QPlainTextEdit* Memo = nullptr;
    QFrame* AgentPhotoPanel = nullptr;
    ImageLabel* AgentPhotoImage = nullptr;
    QFrame* AgentLogoPanel = nullptr;
    ImageLabel* AgentLogoImage = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* HelpBtn = nullptr;

    bool dataChanged() const { return FDataChanged; }
    const QString& origName() const { return FOrigName; }
    const QString& newName() const { return FNewName; }
    TAgent& origAgent() { return FOrigAgent; }

    // The photo or logo click: select, or ask select / clear.
    void pictureClicked(bool photo);
    void SaveUser();

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillControls();
    void cancelClicked();

    bool FDataChanged = false;
    TAgent FOrigAgent;
    bool FInitialized = false;
    QString FOrigName;
    QString FNewName;
    bool m_closing = false;
};

// "User Information" for the current user; true on OK with the name before
// and after. Otherwise, when the name edit is blank, the current user is put
// back as it was.
bool agEditUserInfo(QString& nameBefore, QString& nameAfter);

class TusSelFm : public QDialog {
    Q_OBJECT
public:
    explicit TusSelFm(QWidget* parent = nullptr);
    QListWidget* LB = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* HelpBtn = nullptr;
    const QString& origNick() const { return FOrigNick; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void reject() override;

private:
    void fillList();
    void okClicked();

    int FInitWidth = 0;
    QString FOrigNick;
};

// The start's choice among several users: "Users" opens with the user of
// LastAgentID (User.ini [Network]) current; the user chosen (or kept by
// Cancel) is current afterwards and its agID written back to LastAgentID.
// False when that user's password was not given.
bool agChooseUserAtStart();

class TagPasswordFm : public QDialog {
    Q_OBJECT
public:
    explicit TagPasswordFm(TAgent& agent, QWidget* parent = nullptr);
    QLabel* PasswordLbl = nullptr;
    QLineEdit* PasswordEdit = nullptr;
    QLabel* HintLbl = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* HelpBtn = nullptr;
    int tries() const { return m_tries; }
    bool accepted() const { return m_accepted; }

private:
    void okClicked();

    TAgent& m_agent;
    int m_tries = 0;
    bool m_accepted = false;
};

inline constexpr int kPasswordTries = 3;

// "Password" for the user: true after the right entry; false after Cancel or
// a third wrong entry.
bool agAskPassword(TAgent& agent);
