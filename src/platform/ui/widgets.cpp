/** @file Real controls. */
#include "platform/ui/widgets.h"

#include <QFrame>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QPalette>
#include <QScrollBar>

#include "platform/string_list.h"

// Adapts Qt controls to callback members such as OnClick and OnKeyPress, and to std::string text.
// Constructors connect Qt signals to lambdas that look the callback up when the signal arrives, so
// callbacks may be set or replaced after construction. Key filters run before Qt's own handling
// and can stop it. The scroll box lays out its label by hand, again on each resize and each change
// of the label's bounds.
void SetWidgetBounds(QWidget& widget, int left, int top, int width, int height)
{
    widget.setGeometry(left, top, width, height);
}

void SetWidgetFont(QWidget& widget, const TFont& font)
{
    widget.setFont(MakeQFont(font));
    QPalette palette = widget.palette();
    // Labels, text fields and buttons take their text colour from different palette roles, so all
    // three are set.
    palette.setColor(QPalette::WindowText, ToQColor(font.Color));
    palette.setColor(QPalette::Text, ToQColor(font.Color));
    palette.setColor(QPalette::ButtonText, ToQColor(font.Color));
    widget.setPalette(palette);
}

TButton::TButton(QWidget* parent, const std::string& caption) : QPushButton(QString::fromStdString(caption), parent)
{
    // Keeps Enter in a dialog from pressing this button merely because it has the focus.
    setAutoDefault(false);
    setFocusPolicy(Qt::StrongFocus);
    QObject::connect(this, &QPushButton::clicked, [this] {
        if (OnClick) OnClick();
    });
}

TListBox::TListBox(QWidget* parent) : QListWidget(parent)
{
    // Lets Qt assume one height for all rows, so rows must not differ; SetItems and SetItemHeight
    // give them the same height.
    setUniformItemSizes(true);
    setFocusPolicy(Qt::StrongFocus);
    QObject::connect(this, &QListWidget::itemDoubleClicked, [this](QListWidgetItem*) {
        if (OnDblClick) OnDblClick();
    });
    QObject::connect(this, &QListWidget::itemClicked, [this](QListWidgetItem*) {
        if (OnClick) OnClick();
    });
}

void TListBox::SetItems(const std::vector<std::string>& items)
{
    // Deletes the old entries, and the selection goes with them.
    clear();
    for (const std::string& item : items) {
        auto* entry = new QListWidgetItem(QString::fromStdString(item), this);  // owned by the list
        entry->setSizeHint(QSize(0, itemHeight_));
    }
}

void TListBox::SetItems(const TStringList& items)
{
    SetItems(items.Lines());
}

std::vector<std::string> TListBox::Items() const
{
    std::vector<std::string> result;
    for (int i = 0; i < count(); ++i) result.push_back(item(i)->text().toStdString());
    return result;
}

void TListBox::SetItemIndex(int index)
{
    // An index outside the list becomes -1, which leaves no current row.
    setCurrentRow(index >= 0 && index < count() ? index : -1);
}

void TListBox::SetItemHeight(int pixels)
{
    itemHeight_ = pixels;
    for (int i = 0; i < count(); ++i) item(i)->setSizeHint(QSize(0, pixels));
}

void TListBox::SetMultiSelect(bool on)
{
    setSelectionMode(on ? QAbstractItemView::MultiSelection : QAbstractItemView::SingleSelection);
}

bool TListBox::Selected(int index) const
{
    const QListWidgetItem* entry = index >= 0 && index < count() ? item(index) : nullptr;
    return entry && entry->isSelected();
}

void TListBox::SetSelected(int index, bool on)
{
    if (QListWidgetItem* entry = index >= 0 && index < count() ? item(index) : nullptr) entry->setSelected(on);
}

void TListBox::keyPressEvent(QKeyEvent* event)
{
    const QString text = event->text();
    // Keys without text, such as the arrows, skip the filter, as do codes below 8 and non-ASCII
    // characters; Backspace (8) and Enter (13) reach it.
    if (OnKeyPress && text.size() == 1 && text.at(0).unicode() < 128 && text.at(0).unicode() >= 8) {
        char key = static_cast<char>(text.at(0).unicode());
        OnKeyPress(key);
        // Returning here skips the list's own key handling, including its search by typed letter.
        // For any other value the original event goes on unchanged.
        if (key == 0) {
            event->accept();
            return;
        }
    }
    QListWidget::keyPressEvent(event);
}

TCheckBox::TCheckBox(QWidget* parent, const std::string& caption) : QCheckBox(QString::fromStdString(caption), parent)
{
    // Qt emits clicked for user actions but not for setChecked, so SetChecked runs OnClick itself
    // and the callback runs once either way.
    QObject::connect(this, &QCheckBox::clicked, [this](bool) {
        if (OnClick) OnClick();
    });
}

void TCheckBox::SetChecked(bool checked)
{
    // Setting the state it already has does not run OnClick.
    if (checked == isChecked()) return;
    setChecked(checked);
    if (OnClick) OnClick();
}

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {}

void TEdit::keyPressEvent(QKeyEvent* event)
{
    const QString text = event->text();
    // Unlike the list box, this filter has no lower bound, so control codes below 8 reach it too.
    if (OnKeyPress && text.size() == 1 && text.at(0).unicode() < 128) {
        char key = static_cast<char>(text.at(0).unicode());
        OnKeyPress(key);
        if (key == 0) {
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void TEdit::keyReleaseEvent(QKeyEvent* event)
{
    QLineEdit::keyReleaseEvent(event);
    if (OnKeyUp) OnKeyUp();
}

// content_ must stay declared before label_ in the class: members are initialised in declaration
// order, and the label takes content_ as its parent.
TScrollBox::TScrollBox(QWidget* parent) : QScrollArea(parent), content_(new QWidget), label_(new QLabel(content_))
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The content keeps the size Relayout gives it instead of being stretched to the box.
    setWidgetResizable(false);
    label_->setWordWrap(true);
    label_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setWidget(content_);  // the box owns the content and its label
}

void TScrollBox::SetLabelBounds(int left, int top, int width)
{
    labelLeft_ = left;
    labelTop_ = top;
    labelWidth_ = width;
    Relayout();
}

void TScrollBox::Relayout()
{
    // An empty label still gets the height of one text line.
    const int height = std::max(label_->heightForWidth(labelWidth_), label_->fontMetrics().height());
    label_->setGeometry(labelLeft_, labelTop_, labelWidth_, height);
    // The content is as wide as the box inside its bevel and as tall as the label needs.
    const int inside = width() - 2 * frameWidth();
    // With 196 pixels inside, a 16-pixel bar, and a label at left 8 and 150 wide, the content is
    // max(180, 158) = 180 wide. A top of 8 and a height of 40 give 56, repeating the top margin
    // below.
    content_->resize(std::max(inside - (ScrollBarShown() ? verticalScrollBar()->width() : 0), labelLeft_ + labelWidth_),
                     labelTop_ + height + labelTop_);
}

void TScrollBox::resizeEvent(QResizeEvent* event)
{
    // The base class updates the scroll bar first, since Relayout reads its state.
    QScrollArea::resizeEvent(event);
    Relayout();
}

bool TScrollBox::ScrollBarShown() const
{
    // The range is above 0 only when the content is taller than the view; unlike visibility, this
    // does not depend on the window being shown.
    return verticalScrollBar()->maximum() > 0;
}
