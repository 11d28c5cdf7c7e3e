/** @file Control records. */
#include "platform/ui/controls.h"

#include <algorithm>

#include <QFontMetrics>
#include <QRect>
#include <QString>

TLabel::TLabel()
{
    Font.Name = "MS Sans Serif";
    Font.SetSize(8);
}

void TLabel::SetCaption(const std::string& text)
{
    caption_ = text;
    if (AutoSize) AdjustSize();
}

void TLabel::AdjustSize()
{
    const QFontMetrics metrics(MakeQFont(Font));
    const QString text = QString::fromStdString(caption_);
    // When wrapping, the width is kept and the height is at least one line, even for an empty
    // caption. With Width 0 there is nothing to wrap to, so the text is measured as one line.
    if (WordWrap && Width > 0) {
        const QRect box = metrics.boundingRect(QRect(0, 0, Width, 100000), Qt::TextWordWrap | Qt::AlignLeft, text);
        Height = std::max(metrics.height(), box.height());
        return;
    }
    Width = metrics.horizontalAdvance(text);
    Height = metrics.height();
}
