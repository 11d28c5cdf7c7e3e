/** @file The few real controls the windows show: buttons, list boxes, check boxes, edits, scroll boxes. */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>

#include "platform/ui/fonts.h"

class TStringList;

/** Sets a widget's position and size in its parent's client coordinates. */
void SetWidgetBounds(QWidget& widget, int left, int top, int width, int height);
/** Sets a widget's font from a font record (colour included). */
void SetWidgetFont(QWidget& widget, const TFont& font);

/** A push button: a focused button is pressed by the space key. */
class TButton : public QPushButton {
public:
    TButton(QWidget* parent, const std::string& caption);
    std::function<void()> OnClick;
};

/** A list box: items, the selected index (-1 for none) or several selected lines, clicks and typed characters. */
class TListBox : public QListWidget {
public:
    explicit TListBox(QWidget* parent);
    void SetItems(const std::vector<std::string>& items);
    void SetItems(const TStringList& items);
    std::vector<std::string> Items() const;
    int ItemIndex() const { return currentRow(); }
    void SetItemIndex(int index);
    void SetItemHeight(int pixels);
    /** Several lines may be selected at once, each click toggling its line. */
    void SetMultiSelect(bool on);
    bool Selected(int index) const;
    void SetSelected(int index, bool on);

    std::function<void()> OnDblClick;
    std::function<void()> OnClick;
    /** A typed character; setting it to 0 swallows it. */
    std::function<void(char&)> OnKeyPress;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    int itemHeight_ = 13;
};

/**
 * A check box. As in the class library, setting Checked by code also runs OnClick (windows
 * guard against that with a ready flag of their own).
 */
class TCheckBox : public QCheckBox {
public:
    TCheckBox(QWidget* parent, const std::string& caption);
    bool Checked() const { return isChecked(); }
    void SetChecked(bool checked);
    std::function<void()> OnClick;
};

/** An edit box, with an optional input mask and a key filter. */
class TEdit : public QLineEdit {
public:
    explicit TEdit(QWidget* parent);
    std::string Text() const { return text().toStdString(); }
    void SetText(const std::string& text) { setText(QString::fromStdString(text)); }
    /** 0 for no limit. */
    void SetMaxLength(int length) { setMaxLength(length <= 0 ? 32767 : length); }
    std::function<void(char&)> OnKeyPress;
    std::function<void()> OnKeyUp;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
};
using TMaskEdit = TEdit;

/**
 * A scroll box holding one word-wrapped label: a scroll bar appears when the label is taller
 * than the box. Lowered inner and raised outer bevel.
 */
class TScrollBox : public QScrollArea {
public:
    explicit TScrollBox(QWidget* parent);
    /** The label inside (owned by the box). */
    QLabel& Label() { return *label_; }
    /** Places the label inside the box (client coordinates of the box's content). */
    void SetLabelBounds(int left, int top, int width);
    bool ScrollBarShown() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Relayout();

    QWidget* content_;
    QLabel* label_;
    int labelLeft_ = 0;
    int labelTop_ = 0;
    int labelWidth_ = 0;
};
