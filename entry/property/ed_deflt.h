#pragma once
// The "Defaults" dialog: the user's default assumptions for new properties
// (cost recovery years, tax rates, escalators, appreciation, cost to sell,
// comparison rates), kept in User.ini under the section "cfEdDefltFm", one key
// per box named after it. Every close (OK or the close box) writes the
// thirteen stored boxes as typed; the NPV discount rate is not stored and
// always opens at "10". While a property is being added, OK also copies the
// boxes into it. There is no Cancel button.

#include <QDialog>
#include <QString>

class QGroupBox;
class QLineEdit;
class QPushButton;
class TProperty;

class TcfEdDefltFm : public QDialog {
    Q_OBJECT
public:
    // prop: the property being added (not owned), or nullptr to edit the defaults only.
    explicit TcfEdDefltFm(TProperty* prop = nullptr, QWidget* parent = nullptr);
    ~TcfEdDefltFm() override;

    static QString settingsSection() { return QStringLiteral("cfEdDefltFm"); }
    QLineEdit* box(const QString& name) const;

    void OkBtnClick();
    void HelpBtnClick();

    QGroupBox* TaxGB = nullptr;
    QGroupBox* EscalatorGB = nullptr;
    QGroupBox* CostToSellGB = nullptr;
    QGroupBox* OtherGB = nullptr;
    QLineEdit* NpvDiscountRateEdit = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* HelpBtn = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    // Every close writes the stored boxes.
    void done(int result) override;

private:
    void copyIntoProp();

    TProperty* FProp = nullptr;
    bool FAddingProp = false;
    bool FOk = true;
    bool FShown = false;
};

// The defaults alone.
void ExecuteEdDeflt();
// The defaults for a property being added: OK copies them into it. True on OK
// (the caller need not test it: the property changes only through OK).
bool ExecuteEdDefltForProp(TProperty& prop);

// The text a box of the dialog shows when the settings file holds none for it
// (the NPV rate's opening text for "NpvDiscountRateEdit"); empty for a name
// that is no box of the dialog.
QString DefltBoxDefaultText(const QString& edit);
