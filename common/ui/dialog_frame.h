#pragma once
// The frame every small dialog of this folder is built in: the scaled layout
// filling the window, the background panel inside it with the dialog's own
// layout, and buttons with the shared pictures.

#include <QBoxLayout>
#include <QScrollArea>
#include <QString>

#include <initializer_list>

class QDialog;
class QLineEdit;
class QPushButton;
class QWidget;

struct DialogFrame {
    QWidget* bgPanel = nullptr;
    QBoxLayout* body = nullptr;  // a vertical layout on the panel
};

// layoutName and panelName are the objectNames of the scaled layout and the panel.
DialogFrame makeDialogFrame(QDialog* dialog, const QString& layoutName, const QString& panelName);
// The scrolling body of a dialog whose controls may be taller (or wider) than
// the screen: its size hint is its content's own size hint with room for a
// vertical scroll bar, so the dialog opens showing all of it where the screen
// allows, and scrolls it, laid out at no less than its minimum size, where the
// screen does not. Its own minimum size is small, so it never holds the
// dialog off the screen.
//
// The vertical scroll bar shows exactly when the content, at the width there
// is for it, is taller than the room: Qt's own choice (as needed) lays content
// whose height follows its width (word-wrapped labels) out at the width
// without the bar, and then needs a horizontal bar too.
class DialogScrollArea : public QScrollArea {
public:
    explicit DialogScrollArea(QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void chooseVerticalBar();
};

// A push button (Arial 12, at least 75 by 28, no auto-default) with a picture
// of common/ui/images.h (none for an empty name).
QPushButton* makeDialogButton(QWidget* parent, const QString& name, const QString& text,
                              const QString& picture = QString());
// A row of buttons centred in the layout.
void addButtonRow(QBoxLayout* layout, std::initializer_list<QPushButton*> buttons);
// Focus on the box with its caret at the end of its text, also once the
// window is activated (a line edit that gets the focus by activation or Tab
// selects its whole text, which the first keystroke would replace).
void focusCaretToEnd(QLineEdit* edit);
