#pragma once
// Number pickers and the track-bar look (prefixes cg, rg, tb).
//
// CheckGroupPicker and RadioGroupPicker are buttons that show the current
// choice ("1, 3" or "5") and open a popup grid of check or radio buttons in
// `columns` columns. Their items are texts; the routines below fill them with
// numbers and keep the choice between runs in a small text file per picker
// (common/picker_files.h). The track bar is a QSlider; tbSetStdStyle gives
// every one the program's look and, with ticks, snaps its value to them.

#include "common/text/string_list.h"

#include <QColor>
#include <QFrame>
#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QStringList>

class QAbstractButton;
class QSlider;

// What both pickers share: the items, the columns, the update bracket and the popup.
class GroupPicker : public QPushButton {
    Q_OBJECT
public:
    explicit GroupPicker(QWidget* parent = nullptr);
    ~GroupPicker() override;

    int columns() const { return m_columns; }
    void setColumns(int columns);
    bool dropDownAutoSize() const { return m_dropDownAutoSize; }
    void setDropDownAutoSize(bool on) { m_dropDownAutoSize = on; }

    // Changes between these two are shown once, at the outer endUpdate.
    void beginUpdate();
    void endUpdate();

    int count() const { return int(m_items.size()); }
    QString itemText(int index) const { return m_items.value(index); }
    const QStringList& items() const { return m_items; }
    void addItem(const QString& text);
    void clearItems();

    // The popup grid (built when it opens); null while closed.
    QFrame* popup() const { return m_popup; }
    void showPopup();
    void hidePopup();

signals:
    void choiceChanged();

protected:
    // The popup's button for an item, checked as the choice says.
    virtual QAbstractButton* makeItemButton(int index, QWidget* parent) = 0;
    // The text the picker shows for its choice.
    virtual QString choiceText() const = 0;
    virtual void itemsChanged() {}
    void choiceUpdated();

private:
    void refresh();

    QStringList m_items;
    int m_columns = 1;
    bool m_dropDownAutoSize = false;
    int m_updating = 0;
    QPointer<QFrame> m_popup;
};

class CheckGroupPicker : public GroupPicker {
    Q_OBJECT
public:
    explicit CheckGroupPicker(QWidget* parent = nullptr);

    bool isChecked(int index) const { return m_checked.value(index, false); }
    void setChecked(int index, bool checked);
    const QList<bool>& checkedFlags() const { return m_checked; }

protected:
    QAbstractButton* makeItemButton(int index, QWidget* parent) override;
    QString choiceText() const override;
    void itemsChanged() override;

private:
    QList<bool> m_checked;
};

class RadioGroupPicker : public GroupPicker {
    Q_OBJECT
public:
    explicit RadioGroupPicker(QWidget* parent = nullptr);

    // The selected item, -1 when none.
    int itemIndex() const { return m_index; }
    void setItemIndex(int index);

protected:
    QAbstractButton* makeItemButton(int index, QWidget* parent) override;
    QString choiceText() const override;
    void itemsChanged() override;

private:
    int m_index = -1;
};

// --- Check-group pickers -------------------------------------------------------

void cgAddItem(CheckGroupPicker* picker, const QString& text);
// Columns, auto-sized popup, items "1" to the count, none checked.
void cgLoadNumberItems(CheckGroupPicker* picker, int count, int columns);
// One "Y" or "N" line per item.
void cgCheckedToSL(const CheckGroupPicker* picker, StringList& sl);
// The 1-based numbers of the checked items, in item order.
void cgGetCheckedNumbers(const CheckGroupPicker* picker, StringList& sl);
// The number items with line j checking item j when it is "Y"; the first item
// when nothing is checked.
void cgSetCheckedFromSL(CheckGroupPicker* picker, int count, int columns, const StringList& sl);
void cgLoadFromFile(CheckGroupPicker* picker, const QString& pf, int count, int columns);
void cgSaveToFile(const CheckGroupPicker* picker, const QString& pf);

// --- Radio-group pickers -------------------------------------------------------

void rgAddItem(RadioGroupPicker* picker, const QString& text);
void rgLoadNumberItems(RadioGroupPicker* picker, const QList<int>& numbers, int columns);
// The selected item's text as a whole number (0 when none is selected).
int rgGetSelectedNumber(const RadioGroupPicker* picker);
// Selects the first item whose text reads as the number; no change when none does.
void rgSelectNumber(RadioGroupPicker* picker, int number);
// The number items, the first selected, then the stored number (5 without a file).
void rgLoadFromFile(RadioGroupPicker* picker, const QString& pf, const QList<int>& numbers, int columns);
void rgSaveToFile(const RadioGroupPicker* picker, const QString& pf);

// --- Track bars -----------------------------------------------------------------

inline const QColor tbStdColor = QColor::fromRgba(0xFF708090u);  // slate grey

// No progress fill, no values, the thumb shown, the colours of groove and
// thumb; with ticks, tick marks and a value that snaps to them.
void tbSetStdStyle(QSlider* tb, bool ticks, const QColor& fillColor, const QColor& thumbColor);
void tbSetStdStyleWithTicks(QSlider* tb);
void tbSetStdStyleNoTicks(QSlider* tb);
// The value the track bar snaps to (the value itself without snapping).
int tbSnappedValue(const QSlider* tb, int value);
