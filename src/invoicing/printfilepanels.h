#pragma once
// The two small panels of a batch receipt drawn as pictures for the batch grid:
// the payer panel (kind, phone, name, ID type and number) and the number panel
// (the assigned sheet's number and the number actually printed). Positions are in
// twips from the panel's corner; a text's top is its control's top + 225.
#include <QColor>
#include <QFont>
#include <QList>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace invoicing::printfile {

struct PanelText {
    QString text;
    int left = 0;       // twips
    int top = 0;        // twips, the text's top
    bool value = false; // a value (teal) rather than a label
};

// Panel sizes in twips.
inline constexpr QSize kPayerPanel{3645, 1515};
inline constexpr QSize kNumberPanel{1725, 1515};
// The colour of the values (red 0, green 128, blue 128).
inline const QColor kValueColour{0, 128, 128};

// What the payer panel shows: the labels "付款方式", "手机", "付款方", "证件" and the
// five values, the ID type and number side by side on the "证件" row.
QList<PanelText> payerPanelTexts(const QString& kind, const QString& phone, const QString& payer, const QString& idType,
                                 const QString& idNumber);
// What the number panel shows: "票据编号：" and "实际票据编号：" with their values.
QList<PanelText> numberPanelTexts(const QString& number, const QString& actualNumber);

// Draws the texts on a fresh picture of the panel's size (nothing of an earlier
// drawing remains): labels in `labelColour`, values in teal, in `font`, on `background`.
QPixmap drawPanel(QSize twips, const QList<PanelText>& texts, const QFont& font, const QColor& labelColour, const QColor& background);

} // namespace invoicing::printfile
