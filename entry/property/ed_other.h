#pragma once
// The "Other Property Data" dialog: year built, occupancy, meters, buildings,
// stories, units, rentable area, parking, land area, zoning and roof of a
// private copy of the property, with the price per unit, price per square
// foot and parking per unit that follow from them. Leaving a number box moves
// every box into the copy and fills them all again, ratios included.
// Occupancy is typed and shown as a percent with one decimal ("96.5%").

#include "common/forms/edit_modes.h"
#include "model/property.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TcfEdOtherFm : public QDialog {
    Q_OBJECT
public:
    explicit TcfEdOtherFm(QWidget* parent = nullptr);
    ~TcfEdOtherFm() override;

    void loadProperty(const TProperty& prop);
    const TProperty& editedProp() const { return FProp; }
    bool dataChanged() const { return FDataChanged; }
    QLineEdit* box(const QString& name) const;

    void OkBtnClick();
    void CancelBtnClick();

    QLabel* PricePerUnitLbl = nullptr;
    QLabel* PricePerSqFtLbl = nullptr;
    QLabel* ParkingPerUnitLbl = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    // Escape and the close box run Cancel.
    void reject() override;

private:
    void loadData();
    void moveData();
    void numberExit(QLineEdit* edit, TEdMode exitMode);
    void followOccupancy();
    void closeCancelled();

    TProperty FProp;
    bool FLoadingData = false;
    bool FDataChanged = false;
    bool FOk = true;
    bool FShown = false;
};

// The dialog on the property; True on OK (or "&Save the changes"), the
// property then a copy of the edited one.
bool ExecuteEdOther(TProperty& prop);
