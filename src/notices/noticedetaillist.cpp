#include "notices/noticedetaillist.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/db.h"
#include "common/frmtoexcel.h"
#include "common/grid.h"
#include "common/gridprint.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "common/printsurface.h"
#include "common/text.h"
#include "common/windowhost.h"
#include "notices/detaillist.h"
#include "notices/layoutfile.h"

NoticeDetailList::NoticeDetailList(QWidget* screen, Screen asks) : QWidget(screen), m_screen(std::move(asks))
{
    setObjectName(S("PicMX"));
    setAutoFillBackground(true);
    auto* mx = new QVBoxLayout(this);
    mx->setContentsMargins(0, 4, 0, 0);
    Label5 = namedLabel(this, S("付费通知书费用清单"), S("Label5"));
    Label5->setAlignment(Qt::AlignCenter);
    QFont titleFont = Label5->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    titleFont.setBold(true);
    Label5->setFont(titleFont);
    mx->addWidget(Label5);
    // The grid, the payer line and the footer box sit 400 twips in from both sides.
    auto* mxBody = new QVBoxLayout;
    mxBody->setContentsMargins(400 / Grid::kTwipsPerPixel, 0, 400 / Grid::kTwipsPerPixel, 0);
    Label6 = namedLabel(this, S("尊敬的租户，贵司本期具体情况如下："), S("Label6"));
    mxBody->addWidget(Label6);
    MSFlexGrid3 = new Grid(this);
    MSFlexGrid3->setObjectName(S("MSFlexGrid3"));
    mxBody->addWidget(MSFlexGrid3, 1);
    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(S("Text1"));
    Text1->setFixedHeight(84);
    mxBody->addWidget(Text1);
    mx->addLayout(mxBody, 1);
    PicmxAction = new QWidget(this);
    PicmxAction->setObjectName(S("PicmxAction"));
    auto* mxBar = new QHBoxLayout(PicmxAction);
    mxBar->setContentsMargins(4, 2, 20, 2);
    Label7 = namedLabel(PicmxAction, S("收费项目"), S("Label7"));
    Text2 = new QLineEdit(PicmxAction);
    Text2->setObjectName(S("Text2"));
    Text2->setReadOnly(true);
    Text2->setMinimumWidth(160);
    Command18 = namedButton(PicmxAction, S("…"), S("Command18"));
    Command18->setFixedWidth(28);
    Command19 = namedButton(PicmxAction, S("筛选"), S("Command19"));
    mxBar->addWidget(Label7);
    mxBar->addWidget(Text2, 1);
    mxBar->addWidget(Command18);
    mxBar->addWidget(Command19);
    mxBar->addStretch(1);
    Command14 = namedButton(PicmxAction, S("保存格式"), S("Command14"));
    Command13 = namedButton(PicmxAction, S("打印明细"), S("Command13"));
    Command15 = namedButton(PicmxAction, S("输出明细"), S("Command15"));
    Command17 = namedButton(PicmxAction, S("关闭"), S("Command17"));
    for (QPushButton* b : {Command14, Command13, Command15, Command17}) mxBar->addWidget(b);
    mx->addWidget(PicmxAction);
    // The detail items open upwards from the action bar.
    List3 = new QListWidget(this);
    List3->setObjectName(S("List3"));
    List3->setSelectionMode(QAbstractItemView::MultiSelection);
    List3->hide();
    hide();

    connect(Command17, &QPushButton::clicked, this, &QWidget::hide);
    connect(Command19, &QPushButton::clicked, this, [this] { Command19_Click(); });
    connect(Command18, &QPushButton::clicked, this, [this] { Command18_Click(); });
    connect(Command13, &QPushButton::clicked, this, [this] { Command13_Click(); });
    connect(Command14, &QPushButton::clicked, this, [this] { Command14_Click(); });
    connect(Command15, &QPushButton::clicked, this, [this] { Command15_Click(); });
    connect(List3, &QListWidget::itemSelectionChanged, this, [this] { List3_Click(); });
}

namespace {
constexpr int KeyRole = Qt::UserRole;
constexpr int NameRole = Qt::UserRole + 1;
} // namespace

void NoticeDetailList::setItems(const QList<notices::TypeItem>& items)
{
    List3->clear();
    for (const notices::TypeItem& i : items) {
        auto* entry = new QListWidgetItem(i.entry, List3);
        entry->setData(KeyRole, i.key);
        entry->setData(NameRole, i.name);
    }
}

void NoticeDetailList::setPayerLine(const QString& text)
{
    Label6->setText(text);
}

void NoticeDetailList::place()
{
    setGeometry(m_screen.area());
    if (List3->isVisible()) {
        const QPoint box = Text2->mapTo(this, QPoint(0, 0));
        const int rows = std::max(1, List3->count()) * std::max(1, List3->sizeHintForRow(0)) + 2 * List3->frameWidth() + 4;
        List3->resize(std::max(Text2->width(), 200), std::min({rows, 200, PicmxAction->y()}));
        List3->move(box.x(), PicmxAction->y() - List3->height() + 6);
    }
}

void NoticeDetailList::setupGrid(bool lease)
{
    m_lease = lease;
    const QList<notices::DetailColumn> columns = notices::detailColumns(lease);
    MSFlexGrid3->setRows(1);
    MSFlexGrid3->setCols(int(columns.size()));
    MSFlexGrid3->setFixedRows(1);
    MSFlexGrid3->setFixedCols(0);
    MSFlexGrid3->setRowHeight(0, 460);
    const QFontMetrics fm(MSFlexGrid3->font());
    const int pad = lease ? 180 : 500;
    for (int c = 0; c < columns.size(); ++c) {
        MSFlexGrid3->setTextMatrix(0, c, columns[c].heading);
        MSFlexGrid3->setColAlignment(c, columns[c].align);
        MSFlexGrid3->setColWidth(c, fm.horizontalAdvance(columns[c].heading) * Grid::kTwipsPerPixel + pad);
    }
}

void NoticeDetailList::fillGrid()
{
    const qint64 id = m_screen.noticeId();
    if (id == 0) return;
    const QList<notices::DetailListRow> rows = notices::detailListRows(Db::shared(), id, m_screen.byName(), m_keys, m_lease);
    const QList<QStringList> lines = notices::detailListLines(rows, m_lease);
    MSFlexGrid3->setRedraw(false);
    MSFlexGrid3->clearBody();
    // Columns widen to their texts, never narrow; the total line is not measured.
    const QFontMetrics fm(MSFlexGrid3->font());
    const int pad = m_lease ? 180 : 500;
    for (int i = 0; i < lines.size(); ++i) {
        MSFlexGrid3->AddItem(lines[i]);
        if (i >= rows.size()) continue;
        for (int c = 0; c < lines[i].size(); ++c) {
            const int w = fm.horizontalAdvance(lines[i][c]) * Grid::kTwipsPerPixel + pad;
            if (w > MSFlexGrid3->ColWidth(c)) MSFlexGrid3->setColWidth(c, w);
        }
    }
    MSFlexGrid3->setMergeMode(Grid::MergeRestrictColumns);
    MSFlexGrid3->setMergeCol(1, true);
    MSFlexGrid3->setMergeCol(2, true);
    MSFlexGrid3->setRedraw(true);
}

void NoticeDetailList::明细列表()
{
    Text1->clear();
    const QString type = m_screen.typeName();
    if (!type.isEmpty() && noticefile::typeNameRefusal(type).isEmpty()) {
        runGuarded(
            [&] {
                const QString box = notices::footerBoxText(gridprint::footerFileLines(notices::footerName(type)));
                Text1->setPlainText(QString(box).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
            },
            {}, printFailureNote(MsgIcon::Information));
    }
    // Without a chosen notice the grid keeps what it shows.
    if (m_screen.noticeId() == 0) return;
    setupGrid(m_screen.lease());
    runGuarded([this] { fillGrid(); });
}

void NoticeDetailList::List3_Click()
{
    QStringList filter, shown;
    m_keys.clear();
    for (int i = 0; i < List3->count(); ++i) {
        if (!List3->item(i)->isSelected()) continue;
        const QString key = List3->item(i)->data(KeyRole).toString();
        m_keys << key;
        filter << QLatin1Char('\'') + key + QLatin1Char('\'');
        shown << List3->item(i)->data(NameRole).toString();
    }
    m_filter = filter.join(QLatin1Char(','));
    Text2->setText(shown.join(QLatin1Char(',')));
}

void NoticeDetailList::Command19_Click()
{
    if (m_screen.noticeId() == 0) return;
    runGuarded([this] { fillGrid(); });
}

void NoticeDetailList::Command18_Click()
{
    List3->setVisible(!List3->isVisible());
    if (List3->isVisible()) {
        place();
        List3->raise();
    }
}

void NoticeDetailList::Command13_Click()
{
    if (!Messages::askYesNo(S("确定要打印明细清单吗？"), S("提醒"), MsgIcon::Information)) return;
    const QString type = m_screen.typeName();
    const QString footer = noticefile::typeNameRefusal(type).isEmpty() ? notices::footerName(type) : QString();
    runGuarded([&] { PrintGridReport(*MSFlexGrid3, UnitTwips, Label5->text(), Label6->text(), false, 0, footer); }, {},
               printFailureNote(MsgIcon::Information));
}

void NoticeDetailList::Command14_Click()
{
    const QString type = m_screen.typeName();
    if (type.isEmpty()) return;
    QString error;
    if (!notices::writeFooter(type, Text1->toPlainText(), &error)) Messages::info(error);
}

void NoticeDetailList::Command15_Click()
{
    const QString payer = m_screen.payer();
    frmToExcel* x = frmToExcel::shared();
    x->Tag = QString();
    x->Config(MSFlexGrid3, S("客户信息一览表"), payer + S("明细清单"));
    x->setWindowModality(Qt::ApplicationModal);
    showChildWindow(x);
}
