#include "collection/frm票据打印.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>

#include "common/controls.h"
#include "common/messages.h"
#include "common/text.h"

frm票据打印::frm票据打印(QWidget* parent) : QDialog(parent)
{
    setObjectName(S("frm票据打印"));
    setWindowTitle(S("票据打印"));
    resize(760, 520);
    m_face = new QWidget(this);
    m_face->setObjectName(S("Picture1"));
    m_face->setFixedSize(700, 420);
    m_face->setStyleSheet(S("#Picture1 { background: white; border: 1px solid #808080; }"));
    auto* face = new QGridLayout(m_face);
    auto* title = namedLabel(m_face, S("商 业 统 一 发 票"), S("Label1_0"));
    title->setAlignment(Qt::AlignCenter);
    QFont f = title->font();
    f.setPointSize(16);
    f.setBold(true);
    title->setFont(f);
    face->addWidget(title, 0, 0, 1, 4);
    face->addWidget(namedLabel(m_face, S("存  根  联")), 1, 0, 1, 4, Qt::AlignCenter);
    for (int i = 1; i <= 17; ++i) {
        if (i == 13) continue;
        Text[i] = namedLineEdit(m_face, S("Text%1").arg(i));
    }
    numberChoice = namedComboBox(m_face, S("Combo1"));
    bookChoice = namedComboBox(m_face, S("Combo2"));
    face->addWidget(namedLabel(m_face, S("发票代码")), 2, 0);
    face->addWidget(namedLabel(m_face, S("133010820001")), 2, 1);
    face->addWidget(namedLabel(m_face, S("发票号码")), 2, 2);
    face->addWidget(numberChoice, 2, 3);
    face->addWidget(namedLabel(m_face, S("请选择票据本")), 3, 2);
    face->addWidget(bookChoice, 3, 3);
    face->addWidget(namedLabel(m_face, S("开票日期")), 3, 0);
    face->addWidget(Text[16], 3, 1);
    face->addWidget(namedLabel(m_face, S("付款单位（个人）")), 4, 0);
    face->addWidget(Text[15], 4, 1, 1, 3);
    face->addWidget(namedLabel(m_face, S("税 控 码")), 5, 0);
    face->addWidget(namedLabel(m_face, S("0000 0000 0000 0000")), 5, 1);
    face->addWidget(namedLabel(m_face, S("机打号码")), 5, 2);
    m_machineNo = namedLabel(m_face, S(""));
    face->addWidget(m_machineNo, 5, 3);
    const char* heads[] = {"经营项目", "单价", "数量", "金  额"};
    auto* lines = new QGridLayout;
    for (int c = 0; c < 4; ++c) lines->addWidget(namedLabel(m_face, S(heads[c])), 0, c);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) lines->addWidget(Text[1 + r * 4 + c], r + 1, c);
    face->addLayout(lines, 6, 0, 1, 4);
    face->addWidget(namedLabel(m_face, S("合计金额（大写）")), 7, 0);
    face->addWidget(namedLabel(m_face, S("零元整")), 7, 1);
    face->addWidget(namedLabel(m_face, S("￥0.00")), 7, 3);
    face->addWidget(namedLabel(m_face, S("收款单位")), 8, 0);
    face->addWidget(namedLabel(m_face, S("税务登记号")), 8, 2);
    face->addWidget(namedLabel(m_face, S("机器编码")), 9, 0);
    face->addWidget(namedLabel(m_face, S("开户银行及账号")), 9, 2);
    face->addWidget(namedLabel(m_face, S("收 款 人")), 10, 0);
    face->addWidget(namedLabel(m_face, S("开 票 人")), 10, 2);
    face->addWidget(Text[17], 10, 3);
    face->addWidget(namedLabel(m_face, S("备注")), 11, 0);
    face->addWidget(Text[14], 11, 1, 1, 3);

    auto* print = namedButton(this, S("打印发票"), S("Command1"));
    auto* close = namedButton(this, S("关 闭"), S("Command2"));
    print->setGeometry(10, 10, 90, 26);
    close->setGeometry(110, 10, 90, 26);
    connect(Text[1], &QLineEdit::textChanged, m_machineNo, &QLabel::setText);
    connect(print, &QPushButton::clicked, this, [] { Messages::info(S("未设置")); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

void frm票据打印::fill(const QString& tag, const QString& payer, const QList<Line>& lines)
{
    m_tag = tag;
    m_itemCodes.clear();
    Text[15]->setText(payer);
    for (int r = 0; r < 3 && r < lines.size(); ++r) {
        const Line& l = lines[r];
        Text[1 + r * 4]->setText(l.item);
        m_itemCodes << l.itemCode;
        Text[2 + r * 4]->setText(l.unitPrice);
        Text[3 + r * 4]->setText(l.quantity);
        Text[4 + r * 4]->setText(l.amount);
    }
}

void frm票据打印::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    // The face is centred both ways, never over the button row above it.
    const int buttonRow = 44;
    m_face->move(qMax(0, (width() - m_face->width()) / 2), qMax(buttonRow, (height() - m_face->height()) / 2));
}
