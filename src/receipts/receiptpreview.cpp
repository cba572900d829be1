/*
 * Shows a filled receipt as a white page: paintEvent draws the lines and fixed texts, and one line
 * edit per data field lies on top as a child widget. setSheet keeps the layout for later painting
 * and rebuilds the boxes, with the same millimetre scale for both. A box has the index of its
 * field in the layout, and setValue, setReadOnly and the edited callback all use that index.
 */
#include "receipts/receiptpreview.h"

#include <QHash>
#include <QLineEdit>
#include <QPainter>

ReceiptPreviewPage::ReceiptPreviewPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Picture2"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

double ReceiptPreviewPage::pixelsPerMm() const
{
    // An inch is 25.4 mm: at 96 dpi a millimetre is about 3.78 pixels, so a page 210 mm wide takes
    // 794. The horizontal resolution serves for heights too.
    return logicalDpiX() / 25.4;
}

static QString collectionOf(const QString& field)
{
    static const QHash<QString, QString> lineFields{
        {QStringLiteral("项目"), QStringLiteral("TextXM")},     {QStringLiteral("摘要"), QStringLiteral("TextZY")},
        {QStringLiteral("计量单位"), QStringLiteral("TextDW")}, {QStringLiteral("数量"), QStringLiteral("TextSL")},
        {QStringLiteral("单价"), QStringLiteral("TextDJ")},     {QStringLiteral("金额"), QStringLiteral("TextJE")},
        {QStringLiteral("税率"), QStringLiteral("TextSLV")},    {QStringLiteral("税额"), QStringLiteral("TextSE")}};
    // A name outside the table belongs to the whole receipt; rightOnScreen uses the same "Text1"
    // answer to tell the two kinds apart.
    return lineFields.value(field, QStringLiteral("Text1"));
}

// Quantity, price and amount boxes show their text at the right, filled or not; the
// other line boxes at the left; a value of the whole receipt as the sheet sets it.
static bool rightOnScreen(const QString& field, bool sheetSays)
{
    if (collectionOf(field) == QStringLiteral("Text1")) return sheetSays;
    return field == QStringLiteral("数量") || field == QStringLiteral("单价") || field == QStringLiteral("金额");
}

static QFont fontOf(const QString& face, double size, bool bold)
{
    QFont f(face.isEmpty() ? QStringLiteral("宋体") : face);
    // Qt needs a point size above zero, so a missing size falls back to 9.
    f.setPointSizeF(size > 0 ? size : 9);
    f.setBold(bold);
    return f;
}

void ReceiptPreviewPage::setSheet(const receipts::ReceiptSheet& sheet, std::function<void(int, const QString&)> edited)
{
    // The old boxes are deleted at once, so setSheet must not be called from inside the edited
    // callback, where a box is still sending its signal.
    qDeleteAll(m_boxes);
    m_boxes.clear();
    m_layout = sheet.layout;
    const double k = pixelsPerMm();
    setFixedSize(qRound(m_layout.width * k), qRound(m_layout.height * k));
    // The boxes are numbered from 1 within their collection: TextXM for the items,
    // TextZY for the summaries, …, Text1 for the values of the whole receipt.
    QHash<QString, int> counters;
    for (int i = 0; i < m_layout.fields.size(); ++i) {
        const LayoutField& f = m_layout.fields[i];
        auto* box = new QLineEdit(this);
        const QString collection = collectionOf(f.name);
        // A counter starts at 0 and is raised before use: two 项目 fields become TextXM_1 and
        // TextXM_2.
        box->setObjectName(QStringLiteral("%1_%2").arg(collection).arg(++counters[collection]));
        box->setFrame(false);
        box->setFont(fontOf(f.font, f.size, f.bold));
        box->setStyleSheet(QStringLiteral("QLineEdit { color: rgb(0,0,255); background: rgb(210,234,236); padding: 0px; }"));
        box->setAlignment(rightOnScreen(f.name, sheet.rightAligned.value(i)) ? Qt::AlignRight | Qt::AlignVCenter
                                                                             : Qt::AlignLeft | Qt::AlignVCenter);
        box->setText(sheet.values.value(i));
        box->setToolTip(f.name);
        // A field stores no height, so it follows from the font.
        const int h = qRound(QFontMetricsF(box->font()).height() * 1.17);
        box->setGeometry(qRound(f.l * k), qRound(f.t * k), qMax(4, qRound(f.w * k)), h);
        // textEdited fires for typing but not for setText, so setValue does not call back into
        // edited.
        QObject::connect(box, &QLineEdit::textEdited, this, [edited, i](const QString& t) {
            if (edited) edited(i, t);
        });
        box->show();
        m_boxes << box;
    }
    update();
}

void ReceiptPreviewPage::setValue(int field, const QString& text)
{
    // An index outside the list yields a null pointer and is ignored.
    if (QLineEdit* b = m_boxes.value(field)) b->setText(text);
}

void ReceiptPreviewPage::setReadOnly(int field)
{
    m_boxes.value(field)->setReadOnly(true);
}

void ReceiptPreviewPage::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setRenderHint(QPainter::Antialiasing);
    const double k = pixelsPerMm();
    for (const LayoutLine& l : m_layout.lines) {
        // The pen width is in pixels already and is not scaled like the coordinates.
        p.setPen(QPen(Qt::black, qMax(1, l.w)));
        p.drawLine(QPointF(l.x1 * k, l.y1 * k), QPointF(l.x2 * k, l.y2 * k));
    }
    p.setPen(Qt::black);
    for (const LayoutText& t : m_layout.texts) {
        const QFont f = fontOf(t.font, t.size, t.bold);
        p.setFont(f);
        // drawText takes the baseline, so the ascent is added to make t the top edge of the text.
        p.drawText(QPointF(t.l * k, t.t * k + QFontMetricsF(f).ascent()), t.text);
    }
}
