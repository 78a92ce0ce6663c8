#pragma once
// The "Address and Description" dialog: a property's address, city, state
// and postal code, description, property type, analysis type, after-tax data,
// dollar rounding, person, keyword and the two notes, on a private copy of
// the property handed back only on OK.
//
// Leaving the address box checks the typed address: blank puts the stored one
// back; an address that another property has is told (the property's own row
// is passed over, so its own address in other capitals is no other). OK of a
// property being added (a new one, or one that comes without an address: a
// copy to a new address) refuses a blank or taken address with a question. A
// change of analysis type across the buyer and owner families of an existing
// property asks first and clears the buyer-only data on consent
// (anal_type_change.h). Every typed change, the description's too, counts
// for Cancel's "Data Changed" question.

#include "model/property.h"

#include <QDialog>
#include <QList>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

class TcfEdPropFm : public QDialog {
    Q_OBJECT
public:
    explicit TcfEdPropFm(QWidget* parent = nullptr);
    ~TcfEdPropFm() override;

    // FEditedProp takes a copy of the property.
    void loadProperty(const TProperty& prop);
    const TProperty& editedProp() const { return FEditedProp; }
    bool dataChanged() const { return FDataChanged; }
    bool initialized() const { return FInitialized; }

    TcfAnalType GetAnalTypeFromGB() const;
    void SetAnalTypeInGB(TcfAnalType type);
    TcfPropType GetPropTypeFromGB() const;
    void SetPropTypeInGB(TcfPropType type);
    // Shows and hides the panels for the selected analysis type.
    void ShowPanelsByAnalType();

    void OkBtnClick();
    void CancelBtnClick();

    QLineEdit* AddressEdit = nullptr;
    QLineEdit* CityEdit = nullptr;
    QLineEdit* StateEdit = nullptr;
    QLineEdit* ZipEdit = nullptr;
    QLineEdit* DescEdit = nullptr;
    QLabel* CityLbl = nullptr;
    QLabel* StateLbl = nullptr;
    QLabel* ZipLbl = nullptr;
    QFrame* SearchPanel = nullptr;
    QFrame* PropTypePanel = nullptr;
    QFrame* AfterTaxPanel = nullptr;
    QFrame* RoundPanel = nullptr;
    QFrame* AmenitiesPanel = nullptr;
    QFrame* PrivatePanel = nullptr;
    QGroupBox* AnalTypeGB = nullptr;
    QRadioButton* SingleFamilyRB = nullptr;
    QRadioButton* MultiFamilyRB = nullptr;
    QRadioButton* MallRB = nullptr;
    QRadioButton* UseAfterTaxRB = nullptr;
    QRadioButton* NotUseAfterTaxRB = nullptr;
    QRadioButton* RoundDollarRB = nullptr;
    QRadioButton* NotRoundDollarRB = nullptr;
    QLineEdit* PersonEdit = nullptr;
    QLineEdit* KeywordEdit = nullptr;
    QToolButton* PersonBtn = nullptr;
    QToolButton* KeywordBtn = nullptr;
    QPlainTextEdit* AmenitiesMemo = nullptr;
    QPlainTextEdit* PrivateNotesMemo = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    // The analysis-type radio button of a type; nullptr for a type without one.
    QRadioButton* analTypeRadio(TcfAnalType type) const;

protected:
    void showEvent(QShowEvent* event) override;
    // Escape and the window's close box run Cancel.
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadControls();
    void markChanged();
    void radioToggled(bool on);
    // The address box's exit; always lets the focus go (a taken address is
    // told and the focus comes back to the box afterwards).
    bool AddressEditExit();
    void PersonEditClick();
    void KeywordEditClick();
    // OK's question on a blank or taken address of a property being added;
    // True when the dialog goes on to store.
    bool askAboutAddress(const QString& caption, const QString& message);
    void closeCancelled();

    TProperty FEditedProp;
    QList<QRadioButton*> FAnalTypeRBs;
    bool FDataChanged = false;
    bool FInitialized = false;
    QString m_toldDuplicate;  // the address whose "already exists" was shown last
    bool FBlockRBChange = false;
    bool FShown = false;
    // A property being added: a new one (no key yet) or one that comes
    // without an address (a copy to a new address); OK then refuses a blank
    // or taken address.
    bool FAdding = false;
};

// The dialog on the property; True on OK, the property then a copy of the
// edited one and TprVars.SelectedAnalType its analysis type.
bool ExecuteEdProp(TProperty& prop);

// Whether a property other than the one with key ownPr1ID (0: none) has the
// address, ignoring case; False without an open database.
bool AddressOfOtherPropExists(const QString& address, qint64 ownPr1ID);
