/*
 * Sets out two small form panels as lists of positioned texts and paints such a list into a
 * pixmap. The two text functions work in twips throughout, and drawPanel alone turns twips into
 * pixels, so layout and drawing meet only in PanelText.
 */
#include "invoicing/printfilepanels.h"

#include <QFontMetrics>
#include <QPainter>

namespace invoicing::printfile {

namespace {

constexpr int kTextDrop = 225;
// At 1440 twips to the inch this is 96 pixels an inch; the payer panel of 3645 by 1515 twips
// becomes 243 by 101 pixels.
constexpr int kTwipsPerPixel = 15;

} // namespace

QList<PanelText> payerPanelTexts(const QString& kind, const QString& phone, const QString& payer, const QString& idType,
                                 const QString& idNumber)
{
    return {
        {QStringLiteral("付款方式"), 60, 60 + kTextDrop, false},
        {QStringLiteral("手机"), 1620, 60 + kTextDrop, false},
        {QStringLiteral("付款方"), 60, 420 + kTextDrop, false},
        {QStringLiteral("证件"), 60, 780 + kTextDrop, false},
        {kind, 840, 60 + kTextDrop, true},
        {phone, 2010, 60 + kTextDrop, true},
        {payer, 660, 420 + kTextDrop, true},
        {idType, 480, 780 + kTextDrop, true},
        {idNumber, 1770, 780 + kTextDrop, true},
    };
}

QList<PanelText> numberPanelTexts(const QString& number, const QString& actualNumber)
{
    return {
        {QStringLiteral("实际票据编号："), 120, 600 + kTextDrop, false},
        {QStringLiteral("票据编号："), 120, 30 + kTextDrop, false},
        {number, 60, 300 + kTextDrop, true},
        {actualNumber, 60, 870 + kTextDrop, true},
    };
}

QPixmap drawPanel(QSize twips, const QList<PanelText>& texts, const QFont& font, const QColor& labelColour, const QColor& background)
{
    QPixmap picture(twips.width() / kTwipsPerPixel, twips.height() / kTwipsPerPixel);
    // A new QPixmap holds undefined pixels, so the fill has to come before any text.
    picture.fill(background);
    QPainter p(&picture);
    p.setFont(font);
    // drawText places the baseline, not the top, hence the ascent: a top of 60 + 225 twips is
    // pixel 19, and the baseline lies one ascent below it.
    const QFontMetrics fm(font);
    for (const PanelText& t : texts) {
        p.setPen(t.value ? kValueColour : labelColour);
        // The point is the text's top-left corner.
        p.drawText(QPoint(t.left / kTwipsPerPixel, t.top / kTwipsPerPixel + fm.ascent()), t.text);
    }
    return picture;
}

} // namespace invoicing::printfile
