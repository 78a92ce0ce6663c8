/*
 * Provides buttons that open a popup grid of choices, routines that fill them with numbers and
 * store the choice in files, and a common look for sliders. GroupPicker holds the items and builds
 * the popup, while its subclasses hold the choice, make the popup's buttons and give the text to
 * show. A click in the popup goes to the subclass's setter, which ends in choiceUpdated: the
 * button text is renewed and choiceChanged is emitted. Loading replaces the items first and sets
 * the choice afterwards, because clearing the items drops the choice. The slider routines keep
 * their settings as properties on the slider itself.
 */
#include "common/ui/pickers.h"

#include "common/text/number_texts.h"
#include "common/files/picker_files.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QRadioButton>
#include <QSlider>

#include <cmath>

// --- GroupPicker ----------------------------------------------------------------

GroupPicker::GroupPicker(QWidget* parent) : QPushButton(parent) {
    // In a dialog a push button is auto-default, and Return could open the popup instead of
    // pressing the dialog's own default button.
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, &GroupPicker::showPopup);
}

GroupPicker::~GroupPicker() = default;

// At least one column, because showPopup divides by this number.
void GroupPicker::setColumns(int columns) { m_columns = qMax(columns, 1); }

void GroupPicker::beginUpdate() { ++m_updating; }

// Brackets may be nested; only the one that brings the count back to 0 refreshes. A surplus
// endUpdate does nothing, so the count cannot go negative.
void GroupPicker::endUpdate() {
    if (m_updating > 0 && --m_updating == 0)
        refresh();
}

void GroupPicker::addItem(const QString& text) {
    m_items << text;
    // The subclass first fits its choice to the new items, because refresh then asks it for the
    // text. Adding or clearing items does not emit choiceChanged.
    itemsChanged();
    refresh();
}

void GroupPicker::clearItems() {
    m_items.clear();
    itemsChanged();
    refresh();
}

// An open update bracket holds back the text only: the signal still goes out for each change.
void GroupPicker::choiceUpdated() {
    refresh();
    emit choiceChanged();
}

void GroupPicker::refresh() {
    if (m_updating > 0)
        return;
    setText(choiceText());
    update();
}

// The popup is built anew at each opening, so its buttons match the present items and choice; an
// earlier one is dropped first.
void GroupPicker::showPopup() {
    hidePopup();
    // A window of its own, owned by the picker.
    m_popup = new QFrame(this, Qt::Popup);
    m_popup->setObjectName(objectName() + QStringLiteral("Popup"));
    m_popup->setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(m_popup);
    grid->setContentsMargins(6, 6, 6, 6);
    for (int i = 0; i < count(); ++i) {
        QAbstractButton* b = makeItemButton(i, m_popup);
        b->setObjectName(QStringLiteral("Item%1").arg(i));
        // Filled row by row: with 3 columns, item 4 lands in row 1, column 1, both counted from 0.
        grid->addWidget(b, i / m_columns, i % m_columns);
    }
    if (m_dropDownAutoSize)
        m_popup->adjustSize();
    else
        m_popup->resize(qMax(width(), m_popup->sizeHint().width()), m_popup->sizeHint().height());
    // The popup is a window, so its place is in screen coordinates: at the picker's lower left
    // corner.
    m_popup->move(mapToGlobal(QPoint(0, height())));
    m_popup->show();
}

void GroupPicker::hidePopup() {
    if (!m_popup)
        return;
    m_popup->hide();
    // A radio button inside the popup calls this from its own clicked signal; deleting the popup
    // at once would destroy the button while it is still emitting. The pointer is cleared right
    // away, so a second call finds nothing to do.
    m_popup->deleteLater();
    m_popup = nullptr;
}

// --- CheckGroupPicker -------------------------------------------------------------

CheckGroupPicker::CheckGroupPicker(QWidget* parent) : GroupPicker(parent) {}

void CheckGroupPicker::setChecked(int index, bool checked) {
    // An index out of range is ignored, and so is an unchanged state, which keeps choiceChanged to
    // real changes.
    if (index < 0 || index >= m_checked.size() || m_checked.at(index) == checked)
        return;
    m_checked[index] = checked;
    choiceUpdated();
}

QAbstractButton* CheckGroupPicker::makeItemButton(int index, QWidget* parent) {
    auto* b = new QCheckBox(itemText(index), parent);
    // Set before the connection is made, so building the popup does not report back as a choice.
    b->setChecked(isChecked(index));
    connect(b, &QCheckBox::toggled, this, [this, index](bool on) { setChecked(index, on); });
    return b;
}

// With items "1" to "5" and the first and third checked this gives "1, 3"; with none checked it is
// empty.
QString CheckGroupPicker::choiceText() const {
    QStringList chosen;
    for (int i = 0; i < count(); ++i)
        if (isChecked(i))
            chosen << itemText(i);
    return chosen.join(QStringLiteral(", "));
}

// Items already there keep their flags and a new one starts unchecked. Clearing shrinks the list
// to nothing, so reloaded items all start unchecked.
void CheckGroupPicker::itemsChanged() { m_checked.resize(count(), false); }

// --- RadioGroupPicker -------------------------------------------------------------

RadioGroupPicker::RadioGroupPicker(QWidget* parent) : GroupPicker(parent) {}

void RadioGroupPicker::setItemIndex(int index) {
    // -1 is let through: it clears the selection.
    if (index < -1 || index >= count() || index == m_index)
        return;
    m_index = index;
    choiceUpdated();
}

QAbstractButton* RadioGroupPicker::makeItemButton(int index, QWidget* parent) {
    auto* b = new QRadioButton(itemText(index), parent);
    b->setAutoExclusive(true);
    b->setChecked(index == m_index);
    connect(b, &QRadioButton::toggled, this, [this, index](bool on) {
        // The button that loses the check toggles as well; passing that on would select the item
        // just left.
        if (on)
            setItemIndex(index);
    });
    // Connected to clicked and not toggled, so that picking the item already selected closes the
    // popup too.
    connect(b, &QRadioButton::clicked, this, &GroupPicker::hidePopup);
    return b;
}

QString RadioGroupPicker::choiceText() const { return m_index >= 0 ? itemText(m_index) : QString(); }

// A selection beyond the remaining items is dropped; adding items leaves it alone.
void RadioGroupPicker::itemsChanged() {
    if (m_index >= count())
        m_index = -1;
}

// --- Check-group routines -----------------------------------------------------------

namespace {

// Inside one update: the columns, an auto-sized popup and the items.
void loadItems(GroupPicker* picker, const QStringList& texts, int columns) {
    // The bracket renews the button text once instead of after every item. The old choice is lost
    // here, so callers set theirs afterwards.
    picker->beginUpdate();
    picker->setColumns(columns);
    picker->setDropDownAutoSize(true);
    picker->clearItems();
    for (const QString& t : texts)
        picker->addItem(t);
    picker->endUpdate();
}

void checkFlags(CheckGroupPicker* picker, const QList<bool>& flags) {
    picker->beginUpdate();
    // Flags beyond the last item are ignored by setChecked.
    for (qsizetype i = 0; i < flags.size(); ++i)
        picker->setChecked(int(i), flags.at(i));
    picker->endUpdate();
}

}  // namespace

void cgAddItem(CheckGroupPicker* picker, const QString& text) {
    if (picker)
        picker->addItem(text);
}

void cgLoadNumberItems(CheckGroupPicker* picker, int count, int columns) {
    if (!picker)
        return;
    QStringList texts;
    // Number n sits at index n - 1; a count of 0 or less leaves the picker empty.
    for (int n = 1; n <= count; ++n)
        texts << stIntToStr(n);
    loadItems(picker, texts, columns);
}

void cgCheckedToSL(const CheckGroupPicker* picker, StringList& sl) {
    // A null picker still overwrites sl, with the result for an empty list of flags.
    sl = cgLinesFromChecked(picker ? picker->checkedFlags() : QList<bool>());
}

void cgGetCheckedNumbers(const CheckGroupPicker* picker, StringList& sl) {
    sl = cgNumbersOfChecked(picker ? picker->checkedFlags() : QList<bool>());
}

void cgSetCheckedFromSL(CheckGroupPicker* picker, int count, int columns, const StringList& sl) {
    if (!picker)
        return;
    // The items must come first: loading them afterwards would clear the checks.
    cgLoadNumberItems(picker, count, columns);
    checkFlags(picker, cgCheckedFromLines(sl, count));
}

void cgLoadFromFile(CheckGroupPicker* picker, const QString& pf, int count, int columns) {
    if (!picker)
        return;
    cgLoadNumberItems(picker, count, columns);
    checkFlags(picker, cgLoadCheckedFile(pf, count));
}

void cgSaveToFile(const CheckGroupPicker* picker, const QString& pf) {
    if (picker)
        cgSaveCheckedFile(pf, picker->checkedFlags());
}

// --- Radio-group routines -------------------------------------------------------------

void rgAddItem(RadioGroupPicker* picker, const QString& text) {
    if (picker)
        picker->addItem(text);
}

void rgLoadNumberItems(RadioGroupPicker* picker, const QList<int>& numbers, int columns) {
    if (!picker)
        return;
    QStringList texts;
    for (int n : numbers)
        texts << stIntToStr(n);
    loadItems(picker, texts, columns);
}

int rgGetSelectedNumber(const RadioGroupPicker* picker) {
    return picker && picker->itemIndex() >= 0 ? stStrToInt(picker->itemText(picker->itemIndex())) : 0;
}

void rgSelectNumber(RadioGroupPicker* picker, int number) {
    if (!picker)
        return;
    for (int i = 0; i < picker->count(); ++i)
        if (stStrToInt(picker->itemText(i)) == number) {
            picker->setItemIndex(i);
            return;
        }
}

void rgLoadFromFile(RadioGroupPicker* picker, const QString& pf, const QList<int>& numbers, int columns) {
    if (!picker)
        return;
    rgLoadNumberItems(picker, numbers, columns);
    // The first item is the fallback, since rgSelectNumber changes nothing without a match. With
    // 5, 10 and 15, a stored 10 selects the second item and a stored 7 leaves 5 selected.
    picker->setItemIndex(picker->count() > 0 ? 0 : -1);
    rgSelectNumber(picker, rgLoadNumberFile(pf));
}

void rgSaveToFile(const RadioGroupPicker* picker, const QString& pf) {
    // With nothing selected the number saved is 0.
    if (picker)
        rgSaveNumberFile(pf, rgGetSelectedNumber(picker));
}

// --- Track bars ------------------------------------------------------------------

namespace {

const char* kSnapProperty = "tbSnapToTicks";

// Connects once per slider, however often the style is set. The connection stays when ticks are
// turned off later; tbSnappedValue then returns the value itself and the handler does nothing.
void snapOnChange(QSlider* tb) {
    if (tb->property("tbSnapConnected").toBool())
        return;
    tb->setProperty("tbSnapConnected", true);
    QObject::connect(tb, &QSlider::valueChanged, tb, [tb](int value) {
        const int snapped = tbSnappedValue(tb, value);
        // This emits valueChanged again, but a snapped value snaps to itself, so it ends there.
        if (snapped != value)
            tb->setValue(snapped);
    });
}

}  // namespace

int tbSnappedValue(const QSlider* tb, int value) {
    if (!tb || !tb->property(kSnapProperty).toBool())
        return value;
    // A tick interval of 0 is Qt's default, so the page step serves instead, at least 1 to avoid a
    // division by zero.
    const int interval = tb->tickInterval() > 0 ? tb->tickInterval() : qMax(tb->pageStep(), 1);
    // Steps are counted from the minimum: with minimum 5 and interval 10, 27 is 2.2 steps, rounded
    // to 2, giving 25. The bound matters when the maximum is off the ticks: from 0 to 25 by 10, 25
    // rounds to 30 and is held at 25.
    const double steps = std::round(double(value - tb->minimum()) / interval);
    return qBound(tb->minimum(), tb->minimum() + int(steps) * interval, tb->maximum());
}

void tbSetStdStyle(QSlider* tb, bool ticks, const QColor& fillColor, const QColor& thumbColor) {
    if (!tb)
        return;
    // The fill is the whole groove (no progress part); values are never drawn.
    tb->setProperty("tbShowProgress", false);
    tb->setProperty("tbShowThumb", true);
    tb->setProperty("tbShowValues", false);
    tb->setTickPosition(ticks ? QSlider::TicksBelow : QSlider::NoTicks);
    // Must be set before the snapping below, which reads it.
    tb->setProperty(kSnapProperty, ticks);
    // The groove's thickness lies across the slider's direction, so it is a height or a width.
    const QString groove = tb->orientation() == Qt::Horizontal ? QStringLiteral("height: 4px;")
                                                               : QStringLiteral("width: 4px;");
    // Both parts beside the handle get the groove's colour, so no progress shows. The negative
    // margin lets the 12px handle stand out over the 4px groove.
    tb->setStyleSheet(QStringLiteral("QSlider::groove { %1 background: %2; border-radius: 2px; }"
                                     "QSlider::sub-page, QSlider::add-page { background: %2; }"
                                     "QSlider::handle { background: %3; border: 1px solid %3;"
                                     " width: 12px; height: 12px; margin: -5px; border-radius: 6px; }")
                          .arg(groove, fillColor.name(), thumbColor.name()));
    if (ticks) {
        snapOnChange(tb);
        // The handler acts on later changes only, so the present value is snapped here.
        tb->setValue(tbSnappedValue(tb, tb->value()));
    }
}

void tbSetStdStyleWithTicks(QSlider* tb) { tbSetStdStyle(tb, true, tbStdColor, tbStdColor); }

void tbSetStdStyleNoTicks(QSlider* tb) { tbSetStdStyle(tb, false, tbStdColor, tbStdColor); }
