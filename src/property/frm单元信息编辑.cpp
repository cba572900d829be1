#include "property/frm单元信息编辑.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/dateparse.h"
#include "common/controls.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/grid.h"
#include "common/inputfilters.h"
#include "common/listscreen.h"
#include "common/messages.h"
#include "common/statusbar.h"
#include "property/buildings.h"
#include "property/frm单元信息编辑_columns.h"
#include "property/propertyids.h"
#include "property/propertyui.h"
#include "property/unitextras.h"
#include "property/unitrules.h"
#include "property/units.h"

namespace UF = uniteditor::facilitygrid;
namespace UH = uniteditor::historygrid;
namespace UD = uniteditor::detailgrid;

namespace {

const QColor kMark(0, 192, 192);
constexpr int kKeyRole = Qt::UserRole + 1;

QColor colourOf(int rgb)
{
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

void notice(const QString& text)
{
    Messages::tell(text);
}
bool ask(const QString& text)
{
    return Messages::ask(text);
}
void saveFailed(const DbError& e)
{
    if (e.isRefusal()) return notice(e.text());
    notice(e.plainLead() + QStringLiteral("错误代号：%1 错误描述：%2").arg(e.nativeCode(), e.description()));
}

void prepareGrid(Grid* g, const QStringList& headings, const QList<int>& widths)
{
    g->setRedraw(false);
    g->setFixedRows(1);
    g->setFixedCols(1);
    g->setCols(int(headings.size()));
    g->setRows(1);
    for (int c = 0; c < headings.size(); ++c) {
        g->setTextMatrix(0, c, headings[c]);
        g->setFixedAlignment(c, Grid::AlignCenter);
        g->setColWidth(c, widths.value(c));
    }
    g->setColAlignment(0, Grid::AlignCenter);
    g->setRedraw(true);
}

} // namespace

frm单元信息编辑::frm单元信息编辑(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm单元信息编辑"));
    setWindowTitle(QStringLiteral("商铺信息编辑"));
    resize(1060, 720);

    auto* left = new QWidget(this);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(new QLabel(QStringLiteral("商场楼宇列表"), left));
    m_tree = new QTreeWidget(left);
    m_tree->setObjectName(QStringLiteral("TreeView1"));
    m_tree->setHeaderHidden(true);
    m_tree->setMinimumWidth(220);
    leftLayout->addWidget(m_tree);

    auto* right = new QWidget(this);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(buildUnitPanel());
    m_frames = new QStackedWidget(right);
    m_frames->addWidget(buildFacilitiesFrame());
    m_frames->addWidget(buildHistoryFrame());
    m_frames->addWidget(buildDetailsFrame());
    rightLayout->addWidget(m_frames, 1);

    auto* body = new QHBoxLayout;
    body->addWidget(left, 0);
    body->addWidget(right, 1);
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(body, 1);
    outer->addWidget(makeOperatorStatusBar(this));

    connect(m_tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* it) { nodeChosen(it); });

    // The screen opens with nothing chosen: no unit can be saved or deleted yet.
    m_add->setEnabled(false);
    m_save->setEnabled(false);
    m_delete->setEnabled(false);
    clearUnitFields();
    resetFacilities(false);
    m_facilityFrame->setEnabled(false);
}

QWidget* frm单元信息编辑::buildUnitPanel()
{
    auto* panel = new QWidget(this);
    auto* g = new QGridLayout(panel);
    g->setContentsMargins(0, 0, 0, 0);
    g->setHorizontalSpacing(8);
    const QStringList captions{QStringLiteral("商场楼宇"), QStringLiteral("商铺编号"), QStringLiteral("商铺楼层"),
                               QStringLiteral("商铺面积"), QStringLiteral("设置日期"), QStringLiteral("取消日期"),
                               QStringLiteral("备注"),     QStringLiteral("商户名称"), QStringLiteral("合同编号"),
                               QStringLiteral("合同名称")};
    // The state dates are chosen in the calendar, never typed.
    m_setDate = new DateBox(panel, QStringLiteral("Text1_4"), QStringLiteral("Command13"));
    m_cancelDate = new DateBox(panel, QStringLiteral("Text1_5"), QStringLiteral("Command19"));
    for (DateBox* d : {m_setDate, m_cancelDate}) d->setPickOnly(true);
    for (int i = 0; i < 10; ++i) {
        if (i == 4 || i == 5) {
            m_text << (i == 4 ? m_setDate : m_cancelDate)->edit();
            continue;
        }
        m_text << namedLineEdit(panel, QStringLiteral("Text1_%1").arg(i));
    }
    m_text[2]->setToolTip(QStringLiteral("地下楼层用负数表示"));
    NumberKeyFilter::install(m_text[2], NumberKeyFilter::Integer, true);
    NumberKeyFilter::install(m_text[3], NumberKeyFilter::Decimal, true);
    m_text[6]->hide(); // the remark is the several-line box below
    m_remark = new QPlainTextEdit(panel);
    m_remark->setObjectName(QStringLiteral("Text1_6"));
    m_remark->setFixedHeight(52);

    auto* areaRow = new QWidget(panel);
    auto* ah = new QHBoxLayout(areaRow);
    ah->setContentsMargins(0, 0, 0, 0);
    ah->addWidget(m_text[3], 1);
    ah->addWidget(new QLabel(QStringLiteral("M²"), areaRow));

    // Column pair 1: the unit's own boxes; pair 2: dates and the contract.
    g->addWidget(rightCaption(panel, captions[0]), 0, 0);
    g->addWidget(m_text[0], 0, 1, 1, 3);
    g->addWidget(rightCaption(panel, captions[1]), 1, 0);
    g->addWidget(m_text[1], 1, 1);
    g->addWidget(rightCaption(panel, captions[2]), 2, 0);
    g->addWidget(m_text[2], 2, 1);
    g->addWidget(rightCaption(panel, captions[3]), 3, 0);
    g->addWidget(areaRow, 3, 1);
    g->addWidget(rightCaption(panel, captions[4]), 1, 2);
    g->addWidget(m_setDate, 1, 3);
    g->addWidget(rightCaption(panel, captions[5]), 2, 2);
    g->addWidget(m_cancelDate, 2, 3);
    g->addWidget(rightCaption(panel, captions[7]), 4, 0);
    g->addWidget(m_text[7], 4, 1, 1, 3);
    g->addWidget(rightCaption(panel, captions[8]), 5, 0);
    g->addWidget(m_text[8], 5, 1);
    g->addWidget(rightCaption(panel, captions[9]), 5, 2);
    g->addWidget(m_text[9], 5, 3);
    g->addWidget(rightCaption(panel, captions[6]), 6, 0, Qt::AlignRight | Qt::AlignTop);
    g->addWidget(m_remark, 6, 1, 1, 3);

    const QString typeCaption = QStringLiteral("商铺业态");
    auto* typeLabel = rightCaption(panel, typeCaption);
    m_types = new CodedCombo(panel, QStringLiteral("Combo2"));
    m_swatch = new QLabel(panel);
    m_swatch->setObjectName(QStringLiteral("Label6"));
    m_swatch->setFixedSize(40, 22);
    m_swatch->setAutoFillBackground(true);
    m_swatch->setFrameShape(QFrame::Box);
    auto* typeRow = new QWidget(panel);
    auto* th = new QHBoxLayout(typeRow);
    th->setContentsMargins(0, 0, 0, 0);
    th->addWidget(m_types, 1);
    th->addWidget(m_swatch);
    g->addWidget(typeLabel, 3, 2);
    g->addWidget(typeRow, 3, 3);
    connect(m_types, &QComboBox::currentIndexChanged, this, [this] { typeChosen(); });

    m_stateFrame = new QGroupBox(QStringLiteral("商铺状态"), panel);
    m_stateFrame->setObjectName(QStringLiteral("Frame2"));
    auto* sh = new QHBoxLayout(m_stateFrame);
    m_optionGroup = new QButtonGroup(this);
    const QStringList words = unitstate::editorWords();
    for (int i = 0; i < words.size(); ++i) {
        auto* o = new QRadioButton(words[i], m_stateFrame);
        o->setObjectName(QStringLiteral("Option1_%1").arg(i));
        m_options << o;
        m_optionGroup->addButton(o, i);
        sh->addWidget(o);
        // A different state than the one loaded needs the date of the change.
        connect(o, &QRadioButton::clicked, this, [this, o] {
            if (!m_loadedState.isEmpty() && m_loadedState != o->text()) m_text[4]->clear();
        });
    }
    g->addWidget(m_stateFrame, 7, 0, 1, 4);
    auto* reminder = new QLabel(QStringLiteral("提醒：修改商铺状态时请不要忘记修改商铺状态设置日期"), panel);
    reminder->setObjectName(QStringLiteral("Label2"));
    reminder->setStyleSheet(QStringLiteral("color: red;"));
    g->addWidget(reminder, 8, 0, 1, 4);

    auto* buttons = new QHBoxLayout;
    m_add = noDefaultButton(panel, QStringLiteral("新增商铺"), QStringLiteral("Command1"));
    m_save = noDefaultButton(panel, QStringLiteral("保存"), QStringLiteral("Command2"));
    m_delete = noDefaultButton(panel, QStringLiteral("删除"), QStringLiteral("Command3"));
    m_historyButton = noDefaultButton(panel, QStringLiteral("单元变更记录"), QStringLiteral("Command7"));
    m_detailsButton = noDefaultButton(panel, QStringLiteral("商铺详细"), QStringLiteral("Command11"));
    auto* quit = noDefaultButton(panel, QStringLiteral("退出"), QStringLiteral("Command6"));
    for (QPushButton* b : {m_add, m_save, m_delete, m_historyButton, m_detailsButton}) buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(quit);
    g->addLayout(buttons, 9, 0, 1, 4);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);

    connect(m_add, &QPushButton::clicked, this, [this] { toggleAddMode(); });
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { remove(); });
    connect(m_historyButton, &QPushButton::clicked, this, [this] { openHistory(); });
    connect(m_detailsButton, &QPushButton::clicked, this, [this] { openDetails(); });
    connect(quit, &QPushButton::clicked, this, [this] { reject(); });

    runGuarded([&] {
        for (const BusinessType& t : units::businessTypes(Db::shared())) m_types->addCoded(t.code, t.name, t.colour);
    });
    m_types->setCurrentIndex(-1);

    // The unit's own boxes; the rules check what they read (checkUnitBoxes).
    auto plain = [this](QLineEdit* box, QString UnitBoxes::*member, const QString& label) {
        m_binder.text(box, member, label, RecordBinder<UnitBoxes>::Optional, /*trimmed=*/false);
    };
    plain(m_text[1], &UnitBoxes::number, captions[1]);
    plain(m_text[2], &UnitBoxes::floor, captions[2]);
    plain(m_text[3], &UnitBoxes::area, captions[3]);
    plain(m_text[4], &UnitBoxes::setDate, captions[4]);
    plain(m_text[5], &UnitBoxes::cancelDate, captions[5]);
    m_binder.field(
        m_remark, captions[6], [this](const UnitBoxes& b) { m_remark->setPlainText(b.remark); },
        [this](UnitBoxes& b) {
            b.remark = m_remark->toPlainText();
            return true;
        });
    m_binder.field(
        m_types, typeCaption,
        [this](const UnitBoxes& b) {
            m_types->setCode(b.typeCode);
            typeChosen();
        },
        [this](UnitBoxes& b) {
            b.typeCode = m_types->code();
            b.typeName = m_types->name();
            return true;
        });
    m_binder.field(
        m_stateFrame, m_stateFrame->title(), [this](const UnitBoxes& b) { selectState(b.state); },
        [this](UnitBoxes& b) {
            b.state = selectedState();
            return true;
        });
    return panel;
}

QWidget* frm单元信息编辑::buildFacilitiesFrame()
{
    auto* frame = new QGroupBox(QStringLiteral("商铺设施设备清单"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    m_facilityFrame = frame;
    auto* v = new QVBoxLayout(frame);
    m_facilities = new Grid(frame);
    m_facilities->setObjectName(QStringLiteral("MSFlexGrid1"));
    prepareGrid(m_facilities,
                {QStringLiteral("序"), QStringLiteral("编号"), QStringLiteral("名称"), QStringLiteral("规格"), QStringLiteral("型号"),
                 QStringLiteral("数量"), QStringLiteral("备注"), QString()},
                {600, 1300, 2800, 1500, 1500, 1000, 2400, 0});
    for (int c = UF::Number; c <= UF::Model; ++c) m_facilities->setColAlignment(c, Grid::AlignLeft);
    m_facilities->setColAlignment(UF::Quantity, Grid::AlignRight);
    m_facilities->setColAlignment(UF::Remark, Grid::AlignGeneral);
    v->addWidget(m_facilities, 1);
    m_facilityEditor = new CellEditor(m_facilities, frame);
    m_facilityEditor->setObjectName(QStringLiteral("Text2"));
    m_facilityEditor->edited = [this](int row, int col, const QString& text) { facilityEdited(row, col, text); };
    // Enter moves one column on; from the remark to the number of the entry line.
    m_facilityEditor->enterPressed = [this](int row, int col) {
        if (col < UF::Remark)
            facilityCellClicked(row, col + 1);
        else
            facilityCellClicked(m_facilities->Rows() - 1, UF::Number);
    };
    connect(m_facilities, &Grid::cellClickedAt, this, [this](int row, int col) { facilityCellClicked(row, col); });

    auto* h = new QHBoxLayout;
    h->addStretch(1);
    m_saveFacilities = noDefaultButton(frame, QStringLiteral("保存清单"), QStringLiteral("Command4"));
    m_deleteFacility = noDefaultButton(frame, QStringLiteral("删除设施设备"), QStringLiteral("Command5"));
    h->addWidget(m_saveFacilities);
    h->addWidget(m_deleteFacility);
    v->addLayout(h);
    connect(m_saveFacilities, &QPushButton::clicked, this, [this] { saveFacilities(); });
    connect(m_deleteFacility, &QPushButton::clicked, this, [this] { deleteFacility(); });
    return frame;
}

QWidget* frm单元信息编辑::buildHistoryFrame()
{
    auto* frame = new QGroupBox(QStringLiteral("商铺变更记录"), this);
    frame->setObjectName(QStringLiteral("Frame3"));
    auto* v = new QVBoxLayout(frame);
    m_history = new Grid(frame);
    m_history->setObjectName(QStringLiteral("Grid2"));
    prepareGrid(m_history,
                {QStringLiteral("序"), QStringLiteral("商铺名称"), QStringLiteral("商铺状态"), QStringLiteral("设置日期"),
                 QStringLiteral("终止日期"), QStringLiteral("ID")},
                {600, 2400, 1800, 1800, 1800, 0});
    for (int c = UH::Unit; c <= UH::To; ++c) m_history->setColAlignment(c, Grid::AlignLeft);
    v->addWidget(m_history, 1);
    connect(m_history, &Grid::cellClickedAt, this, [this](int row, int) { historyClicked(row); });
    auto* h = new QHBoxLayout;
    m_historyState = namedComboBox(frame, QStringLiteral("Combo1"));
    m_historyFrom = new DateBox(frame, QStringLiteral("Text3"));
    m_historyTo = new DateBox(frame, QStringLiteral("Text4"));
    h->addWidget(new QLabel(QStringLiteral("单元状态"), frame));
    h->addWidget(m_historyState);
    h->addWidget(new QLabel(QStringLiteral("设置日期"), frame));
    h->addWidget(m_historyFrom);
    h->addWidget(new QLabel(QStringLiteral("取消日期"), frame));
    h->addWidget(m_historyTo);
    auto* saveB = noDefaultButton(frame, QStringLiteral("保存"), QStringLiteral("Command9"));
    auto* delB = noDefaultButton(frame, QStringLiteral("删除"), QStringLiteral("Command8"));
    auto* closeB = noDefaultButton(frame, QStringLiteral("关闭"), QStringLiteral("Command10"));
    h->addWidget(saveB);
    h->addWidget(delB);
    h->addWidget(closeB);
    v->addLayout(h);
    connect(saveB, &QPushButton::clicked, this, [this] { saveHistory(); });
    connect(delB, &QPushButton::clicked, this, [this] { deleteHistory(); });
    connect(closeB, &QPushButton::clicked, this, [this] { m_frames->setCurrentIndex(0); });
    return frame;
}

QWidget* frm单元信息编辑::buildDetailsFrame()
{
    auto* frame = new QGroupBox(QStringLiteral("商铺详细信息"), this);
    frame->setObjectName(QStringLiteral("Frame4"));
    auto* v = new QVBoxLayout(frame);
    m_details = new Grid(frame);
    m_details->setObjectName(QStringLiteral("MSFlexGrid2"));
    prepareGrid(m_details, {QStringLiteral("序"), QStringLiteral("名称"), QStringLiteral("值"), QStringLiteral("备注"), QString()},
                {600, 3600, 3200, 2600, 0});
    for (int c = UD::Name; c <= UD::Remark; ++c) m_details->setColAlignment(c, Grid::AlignLeft);
    v->addWidget(m_details, 1);
    m_detailEditor = new CellEditor(m_details, frame);
    m_detailEditor->setObjectName(QStringLiteral("Text5"));
    m_detailEditor->edited = [this](int row, int col, const QString& text) { detailEdited(row, col, text); };
    m_detailEditor->enterPressed = [this](int row, int col) {
        if (col < UD::Remark) {
            // The name and value columns widen to what was typed; they never narrow.
            const int need = QFontMetrics(font()).horizontalAdvance(m_detailRows.at(row - 1).*UD::typedField(col)) * Grid::kTwipsPerPixel + 90;
            if (need > m_details->ColWidth(col)) m_details->setColWidth(col, need);
            detailCellClicked(row, col + 1);
        } else {
            m_detailEditor->finish();
        }
    };
    connect(m_details, &Grid::cellClickedAt, this, [this](int row, int col) { detailCellClicked(row, col); });
    auto* h = new QHBoxLayout;
    m_addDetail = noDefaultButton(frame, QStringLiteral("新增"), QStringLiteral("Command12"));
    auto* saveB = noDefaultButton(frame, QStringLiteral("保存"), QStringLiteral("Command14"));
    auto* delB = noDefaultButton(frame, QStringLiteral("删除"), QStringLiteral("Command15"));
    auto* tplSave = noDefaultButton(frame, QStringLiteral("保存为模板"), QStringLiteral("Command17"));
    auto* tplLoad = noDefaultButton(frame, QStringLiteral("导入模板"), QStringLiteral("Command18"));
    auto* closeB = noDefaultButton(frame, QStringLiteral("关闭"), QStringLiteral("Command16"));
    for (QPushButton* b : {m_addDetail, saveB, delB, tplSave, tplLoad}) h->addWidget(b);
    h->addStretch(1);
    h->addWidget(closeB);
    v->addLayout(h);
    connect(m_addDetail, &QPushButton::clicked, this, [this] { addDetailLine(); });
    connect(saveB, &QPushButton::clicked, this, [this] { saveDetails(); });
    connect(delB, &QPushButton::clicked, this, [this] { deleteDetail(); });
    connect(tplSave, &QPushButton::clicked, this, [this] { saveTemplate(); });
    connect(tplLoad, &QPushButton::clicked, this, [this] { importTemplate(); });
    connect(closeB, &QPushButton::clicked, this, [this] {
        m_detailEditor->finish();
        m_frames->setCurrentIndex(0);
    });
    return frame;
}

void frm单元信息编辑::setOffice(const QString& officeCode)
{
    m_office = officeCode;
}

void frm单元信息编辑::setBuildingList(const QString& ids)
{
    m_range = propertyids::parse(ids);
}

void frm单元信息编辑::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!m_treeBuilt) loadTree();
}

void frm单元信息编辑::loadTree()
{
    m_treeBuilt = true;
    m_tree->clear();
    m_loadedState.clear();
    if (m_range.isEmpty()) return;
    runGuarded([&] {
        QHash<qint64, QTreeWidgetItem*> nodes;
        for (const UnitTreeRow& r : units::editorTree(Db::shared(), m_office, m_range)) {
            QTreeWidgetItem* b = nodes.value(r.buildingId);
            if (!b) {
                b = new QTreeWidgetItem(m_tree, {r.address});
                b->setData(0, kKeyRole, QStringLiteral("L%1").arg(r.buildingId));
                b->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));
                nodes.insert(r.buildingId, b);
            }
            if (r.unitId) {
                auto* u = new QTreeWidgetItem(b, {r.number});
                u->setData(0, kKeyRole, QStringLiteral("D%1").arg(r.unitId));
                u->setIcon(0, style()->standardIcon(QStyle::SP_FileIcon));
            }
        }
    });
}

QTreeWidgetItem* frm单元信息编辑::findNode(const QString& key) const
{
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it)
        if ((*it)->data(0, kKeyRole).toString() == key) return *it;
    return nullptr;
}

bool frm单元信息编辑::chooseNode(const QString& key)
{
    QTreeWidgetItem* it = findNode(key);
    if (!it) return false;
    m_tree->setCurrentItem(it);
    nodeChosen(it);
    return true;
}

void frm单元信息编辑::markNode(QTreeWidgetItem* item)
{
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it) (*it)->setBackground(0, QBrush());
    if (item) {
        item->setBackground(0, kMark);
        m_tree->setCurrentItem(item);
    }
}

void frm单元信息编辑::clearUnitFields()
{
    for (int i = 1; i < 10; ++i) m_text[i]->clear();
    m_remark->clear();
    m_setDate->setDate(QDate::currentDate());
    for (int i : {0, 7, 8, 9}) m_text[i]->setReadOnly(true);
}

void frm单元信息编辑::clearStates()
{
    m_optionGroup->setExclusive(false);
    for (QRadioButton* o : m_options) o->setChecked(false);
    m_optionGroup->setExclusive(true);
}

void frm单元信息编辑::selectState(const QString& shownWord)
{
    clearStates();
    for (QRadioButton* o : m_options)
        if (o->text() == shownWord) o->setChecked(true);
}

QString frm单元信息编辑::selectedState() const
{
    for (QRadioButton* o : m_options)
        if (o->isChecked()) return o->text();
    return QString();
}

void frm单元信息编辑::nodeChosen(QTreeWidgetItem* item)
{
    if (!item) return;
    const QString key = item->data(0, kKeyRole).toString();
    m_loadedState.clear();
    m_unit = 0;
    m_frames->setCurrentIndex(0);
    m_facilityEditor->finish();
    m_detailEditor->finish();
    resetFacilities(false);
    clearUnitFields();
    clearStates();
    setDetailAdding(false);

    if (key.startsWith(QLatin1Char('L'))) {
        m_facilityFrame->setEnabled(false);
        m_building = key.mid(1).toLongLong();
        m_text[0]->setText(item->text(0));
        setAddMode(true);
        m_add->setEnabled(true);
        m_save->setEnabled(true);
        m_delete->setEnabled(false);
        markNode(item);
        return;
    }
    QTreeWidgetItem* parentNode = item->parent();
    m_building = parentNode ? parentNode->data(0, kKeyRole).toString().mid(1).toLongLong() : 0;
    m_text[0]->setText(parentNode ? parentNode->text(0) : QString());
    showUnit(key.mid(1).toLongLong());
    markNode(item);
}

void frm单元信息编辑::showUnit(qint64 unitId)
{
    setAddMode(false);
    m_add->setEnabled(true);
    m_save->setEnabled(false);
    m_delete->setEnabled(false);
    std::optional<UnitView> v;
    if (!runGuarded([&] { v = units::loadView(Db::shared(), unitId); })) return;
    if (!v) return; // deleted meanwhile: no unit shown
    m_unit = unitId;
    UnitBoxes b;
    b.number = v->unit.number.trimmed();
    b.floor = v->unit.floor ? QString::number(*v->unit.floor) : QString();
    b.area = v->unit.area ? v->unit.area->toString(3) : QString();
    b.setDate = userDateText(v->unit.start);
    b.cancelDate = userDateText(v->unit.end);
    b.remark = v->unit.remark;
    if (v->open) {
        b.typeCode = v->open->typeCode;
        b.state = unitstate::shownAs(v->open->state);
    }
    m_binder.show(b);
    m_text[7]->setText(v->tenant);
    m_text[8]->setText(v->contractNo);
    m_text[9]->setText(v->contractName);
    if (v->open) m_loadedState = selectedState();
    const bool let = m_loadedState == unitstate::let();
    m_save->setEnabled(!let);
    m_delete->setEnabled(!let);
    listFacilities(unitId);
    m_facilityFrame->setEnabled(true);
}

void frm单元信息编辑::setAddMode(bool on)
{
    m_adding = on;
    m_add->setText(on ? QStringLiteral("取消新增") : QStringLiteral("新增商铺"));
    m_text[1]->setReadOnly(!on);
    m_cancelDate->button()->setEnabled(!on);
}

void frm单元信息编辑::toggleAddMode()
{
    if (!m_adding) {
        setAddMode(true);
        clearUnitFields();
        m_unit = 0;
        resetFacilities(false);
        m_facilityFrame->setEnabled(false);
        m_delete->setEnabled(false);
        m_save->setEnabled(m_building != 0);
        m_text[1]->setFocus();
    } else {
        setAddMode(false);
        clearUnitFields();
        resetFacilities(false);
        m_save->setEnabled(false);
    }
}

void frm单元信息编辑::typeChosen()
{
    QPalette p = m_swatch->palette();
    p.setColor(QPalette::Window, m_types->currentIndex() >= 0 ? colourOf(m_types->extra().toInt()) : palette().color(QPalette::Window));
    m_swatch->setPalette(p);
}

void frm单元信息编辑::save()
{
    if (!ask(m_adding ? QStringLiteral("您确定要保存新增的商铺信息吗？") : QStringLiteral("您确定要保存修改的商铺信息吗？"))) return;
    UnitBoxes b;
    m_binder.read(b);
    if (m_adding) b.cancelDate.clear();
    const UnitCheck c = checkUnitBoxes(b);
    if (!c.ok()) {
        notice(c.message);
        const QHash<UnitBox, QWidget*> focus{{UnitBox::Floor, m_text[2]},
                                             {UnitBox::Area, m_text[3]},
                                             {UnitBox::Type, m_types},
                                             {UnitBox::SetDate, m_text[4]},
                                             {UnitBox::CancelDate, m_text[5]}};
        if (QWidget* w = focus.value(c.focus)) w->setFocus();
        return;
    }
    UnitInput in = c.input;
    runGuarded(
        [&] {
            if (m_adding) {
                if (m_building == 0 || m_text[0]->text().isEmpty()) {
                    notice(QStringLiteral("请确定商场楼号！"));
                    m_text[1]->setFocus();
                    return;
                }
                if (in.number.trimmed().isEmpty()) {
                    notice(QStringLiteral("请输入商铺编号！"));
                    m_text[1]->setFocus();
                    return;
                }
                if (!ask(QStringLiteral("确认该商铺编号是商场楼号【%1】中的商铺吗？").arg(m_text[0]->text()))) return;
                if (units::numberTaken(Db::shared(), m_building, in.number)) {
                    notice(QStringLiteral("新增编号为【%1】的商铺\n在商场楼号【%2】中已存在！\n请重新输入商铺编号！")
                               .arg(in.number, m_text[0]->text()));
                    m_text[1]->setFocus();
                    return;
                }
                in.buildingId = m_building;
                const qint64 id = units::addUnit(Db::shared(), in);
                if (QTreeWidgetItem* buildingNode = findNode(QStringLiteral("L%1").arg(m_building))) {
                    auto* u = new QTreeWidgetItem(buildingNode, {in.number.trimmed()});
                    u->setData(0, kKeyRole, QStringLiteral("D%1").arg(id));
                    u->setIcon(0, style()->standardIcon(QStyle::SP_FileIcon));
                    buildingNode->setExpanded(true);
                    markNode(u);
                }
                setAddMode(false);
                m_unit = id;
                m_loadedState = in.state;
                m_delete->setEnabled(true);
                resetFacilities(true);
                m_facilityFrame->setEnabled(true);
                notice(QStringLiteral("新增商铺信息保存成功！"));
                return;
            }
            if (m_unit == 0) {
                notice(QStringLiteral("请先在左边选择要修改的商铺！"));
                return;
            }
            in.unitId = m_unit;
            in.buildingId = m_building;
            const Outcome r = units::saveUnit(Db::shared(), in);
            if (!r.ok) {
                notice(r.message);
                return;
            }
            notice(QStringLiteral("商铺信息修改成功！"));
            if (QTreeWidgetItem* node = findNode(QStringLiteral("D%1").arg(m_unit))) node->setText(0, in.number.trimmed());
            showUnit(m_unit); // the boxes show what is stored now
        },
        [&](const DbError& e) { saveFailed(e); });
}

void frm单元信息编辑::remove()
{
    if (m_unit == 0) return;
    const QString number = m_text[1]->text();
    QString blocker;
    if (!runGuarded([&] { blocker = units::deleteBlocker(Db::shared(), m_unit, number); }, saveFailed)) return;
    if (!blocker.isEmpty()) {
        notice(blocker);
        return;
    }
    if (!ask(QStringLiteral("您确定要删除商铺【%1】吗？").arg(number))) return;
    Outcome r;
    if (!runGuarded([&] { r = units::deleteUnit(Db::shared(), m_unit, number); }, saveFailed)) return;
    if (!r.ok) {
        notice(r.message);
        return;
    }
    notice(QStringLiteral("商铺【%1】删除成功！").arg(number));
    delete findNode(QStringLiteral("D%1").arg(m_unit));
    // Nothing is left to save or delete until a node is chosen again.
    m_unit = 0;
    m_loadedState.clear();
    clearUnitFields();
    clearStates();
    resetFacilities(false);
    m_facilityFrame->setEnabled(false);
    m_save->setEnabled(false);
    m_delete->setEnabled(false);
    markNode(findNode(QStringLiteral("L%1").arg(m_building)));
}

// ---- facilities ----

void frm单元信息编辑::resetFacilities(bool withEntryLine)
{
    m_facilityEditor->finish();
    m_facilities->clearBody();
    m_facilityRows.clear();
    if (withEntryLine) {
        addFacilityEntryLine();
        m_facilities->setRowData(m_facilities->Rows() - 1, QVariant());
    }
    m_saveFacilities->setEnabled(withEntryLine);
    m_deleteFacility->setEnabled(withEntryLine);
}

void frm单元信息编辑::addFacilityEntryLine()
{
    m_facilities->AddItem({QStringLiteral(">")});
    m_facilityRows.append(FacilityLine{});
}

void frm单元信息编辑::listFacilities(qint64 unitId)
{
    resetFacilities(true);
    m_facilities->clearBody();
    m_facilityRows.clear();
    runGuarded(
        [&] {
            const QList<FacilityLine> lines = facilities::list(Db::shared(), unitId);
            m_facilities->setRedraw(false);
            int n = 0;
            for (const FacilityLine& l : lines) {
                appendGridRow(m_facilities, l.id,
                              {QString::number(++n), l.number, l.name, l.dimensions, l.model, l.quantity, l.remark, QString::number(l.id)});
                m_facilityRows.append(l);
            }
            addFacilityEntryLine();
            m_facilities->setRedraw(true);
        },
        [&](const DbError& e) {
            m_facilities->setRedraw(true);
            Messages::error(e.text());
        });
}

void frm单元信息编辑::renumberFacilities()
{
    // The marker stands on the line being edited, or on the entry line when none is.
    const int last = m_facilities->Rows() - 1;
    const int marked = m_facilityEditor->row() >= 1 && m_facilityEditor->row() <= last ? m_facilityEditor->row() : last;
    for (int r = 1; r <= last; ++r) m_facilities->setTextMatrix(r, UF::No, r == marked ? QStringLiteral(">") : QString::number(r));
}

void frm单元信息编辑::facilityCellClicked(int row, int col)
{
    if (row < 1 || col < UF::Number || col > UF::Remark || m_unit == 0) return;
    // The line being left needs its number once it names, sizes or counts a facility.
    const int left = m_facilityEditor->row();
    if (left >= 1 && left < m_facilities->Rows()) {
        const FacilityLine& l = m_facilityRows.at(left - 1);
        const bool described = !l.name.isEmpty() || !l.dimensions.isEmpty() || !l.model.isEmpty() || !l.quantity.isEmpty();
        if (described && l.number.isEmpty()) {
            Messages::show(QStringLiteral("请输入设备编号"), Messages::appTitle(), MsgIcon::None, MsgButtons::Ok);
            m_facilityEditor->editCell(left, UF::Number, l.number);
            return;
        }
        m_facilities->setTextMatrix(left, UF::No, QString::number(left));
    }
    m_facilityEditor->editCell(row, col, m_facilityRows.at(row - 1).*UF::typedField(col));
    m_facilities->setTextMatrix(row, UF::No, QStringLiteral(">"));
}

void frm单元信息编辑::facilityEdited(int row, int col, const QString& text)
{
    FacilityLine& l = m_facilityRows[row - 1];
    l.*UF::typedField(col) = text;
    m_facilities->setTextMatrix(row, col, text);
    // Typing into the entry line makes it a line of the list; a fresh entry line follows.
    // Blank here is every typed text empty, a quantity of blanks included.
    if (row != m_facilities->Rows() - 1) return;
    if (l.number.isEmpty() && l.name.isEmpty() && l.dimensions.isEmpty() && l.model.isEmpty() && l.quantity.isEmpty() && l.remark.isEmpty())
        return;
    addFacilityEntryLine();
    renumberFacilities();
}

void frm单元信息编辑::saveFacilities()
{
    if (m_unit == 0) return;
    // Every line with its id, the entry line included; the texts as typed.
    const QList<FacilityLine> lines = m_facilityRows;
    const QString problem = checkFacilityLines(lines);
    if (!problem.isEmpty()) {
        Messages::info(problem);
        return;
    }
    if (runGuarded([&] { facilities::save(Db::shared(), m_unit, lines); })) listFacilities(m_unit);
}

void frm单元信息编辑::deleteFacility()
{
    const int row = m_facilityEditor->row() > 0 ? m_facilityEditor->row() : m_facilities->Row();
    if (row < 1 || row >= m_facilities->Rows()) return;
    const FacilityLine& l = m_facilityRows.at(row - 1);
    if (Messages::show(QStringLiteral("确认删除编号 %1 的设备?").arg(l.number), Messages::appTitle(), MsgIcon::None, MsgButtons::YesNo) !=
        MsgAnswer::Yes)
        return;
    const qint64 id = l.id;
    if (id && !runGuarded([&] { facilities::remove(Db::shared(), id); })) return;
    m_facilityEditor->finish();
    if (m_facilities->Rows() < 3) {
        m_facilities->clearBody();
        m_facilityRows.clear();
        addFacilityEntryLine();
    } else {
        m_facilities->RemoveItem(row);
        m_facilityRows.removeAt(row - 1);
        renumberFacilities();
    }
}

// ---- letting-state history ----

void frm单元信息编辑::openHistory()
{
    if (m_unit == 0) return;
    m_historyState->clear();
    m_historyState->addItems({unitstate::lettable(), unitstate::ownUse(), unitstate::reserved()});
    m_historyState->setCurrentIndex(-1);
    m_historyFrom->setDate(QDate());
    m_historyTo->setDate(QDate());
    listHistory();
    m_frames->setCurrentIndex(1);
}

void frm单元信息编辑::listHistory()
{
    m_historyRow = 0;
    m_history->clearBody();
    m_historyRows.clear();
    runGuarded([&] {
        const QString number = m_text[1]->text();
        int n = 0;
        m_historyRows = units::history(Db::shared(), m_unit);
        for (const StateRow& r : std::as_const(m_historyRows))
            appendGridRow(m_history, r.id,
                          {QString::number(++n), number, r.state, userDateText(r.from), userDateText(r.to), QString::number(r.id)});
    });
    m_history->AddItem({QString()});
}

const StateRow* frm单元信息编辑::historyAt(int row) const
{
    return row >= 1 && row <= m_historyRows.size() ? &m_historyRows[row - 1] : nullptr;
}

void frm单元信息编辑::historyClicked(int row)
{
    if (row < 1) return;
    m_historyRow = row;
    const StateRow* listed = historyAt(row);
    if (!listed) {
        m_historyState->setCurrentIndex(-1);
        m_historyFrom->setDate(QDate());
        m_historyTo->setDate(QDate());
        return;
    }
    const int i = m_historyState->findText(listed->state);
    if (i >= 0) m_historyState->setCurrentIndex(i);
    m_historyFrom->setDate(listed->from);
    m_historyTo->setDate(listed->to);
}

void frm单元信息编辑::saveHistory()
{
    if (m_historyState->currentIndex() < 0 || m_unit == 0) return;
    const QDate from = m_historyFrom->date();
    if (!from.isValid()) {
        Messages::info(QStringLiteral("请输入设置日期！"));
        return;
    }
    QDate to;
    if (!m_historyTo->isBlank()) {
        to = m_historyTo->date();
        if (!to.isValid()) {
            Messages::info(QStringLiteral("终止日期格式不正确，请输入正确的终止日期！"));
            return;
        }
    }
    const qint64 rowId = historyAt(m_historyRow) ? historyAt(m_historyRow)->id : 0;
    Outcome r;
    if (!runGuarded([&] {
            r = rowId ? units::correctStateRow(Db::shared(), rowId, m_historyState->currentText(), from, to)
                      : units::addStateRow(Db::shared(), m_unit, m_historyState->currentText(), from, to);
        }))
        return;
    if (!r.ok) {
        Messages::info(r.message);
        return;
    }
    Messages::info(rowId ? QStringLiteral("修改信息保存成功！") : QStringLiteral("新增信息成功！"));
    listHistory();
}

void frm单元信息编辑::deleteHistory()
{
    const qint64 rowId = historyAt(m_historyRow) ? historyAt(m_historyRow)->id : 0;
    if (!rowId) return;
    if (!Messages::askYesNo(QStringLiteral("删除变更记录将会影响出租率，确定要删除变更记录吗？"), QStringLiteral("提醒"),
                            MsgIcon::Information))
        return;
    if (runGuarded([&] { units::deleteStateRow(Db::shared(), rowId); })) listHistory();
}

// ---- room details ----

void frm单元信息编辑::openDetails()
{
    listDetails();
    m_frames->setCurrentIndex(2);
}

void frm单元信息编辑::listDetails()
{
    m_detailEditor->finish();
    m_details->clearBody();
    m_detailRows.clear();
    if (m_unit == 0) return;
    runGuarded([&] {
        int n = 0;
        for (const DetailLine& l : roomdetails::list(Db::shared(), m_unit)) {
            appendGridRow(m_details, l.id, {QString::number(++n), l.name, l.value, l.remark, QString::number(l.id)});
            m_detailRows.append(l);
        }
    });
}

void frm单元信息编辑::renumberDetails()
{
    for (int r = 1; r < m_details->Rows(); ++r) m_details->setTextMatrix(r, UD::No, QString::number(r));
}

void frm单元信息编辑::addDetailLine()
{
    if (m_unit == 0) return;
    if (!m_addingDetail) {
        const int row = m_details->AddItem({QString::number(m_details->Rows())});
        m_detailRows.append(DetailLine{});
        setDetailAdding(true);
        m_detailEditor->editCell(row, UD::Name, QString());
    } else {
        m_detailEditor->finish();
        m_details->RemoveItem(m_details->Rows() - 1);
        m_detailRows.removeLast();
        setDetailAdding(false);
    }
}

void frm单元信息编辑::setDetailAdding(bool on)
{
    m_addingDetail = on;
    m_addDetail->setText(on ? QStringLiteral("取消新增") : QStringLiteral("新增"));
}

void frm单元信息编辑::detailCellClicked(int row, int col)
{
    if (row < 1 || col < UD::Name || col > UD::Remark) return;
    m_detailEditor->editCell(row, col, m_detailRows.at(row - 1).*UD::typedField(col));
}

void frm单元信息编辑::detailEdited(int row, int col, const QString& text)
{
    m_detailRows[row - 1].*UD::typedField(col) = text;
    m_details->setTextMatrix(row, col, text);
}

void frm单元信息编辑::saveDetails()
{
    if (m_unit == 0) return;
    const QList<DetailLine> lines = m_detailRows;
    if (!runGuarded([&] { roomdetails::save(Db::shared(), m_unit, lines); })) return;
    setDetailAdding(false);
    listDetails();
}

void frm单元信息编辑::deleteDetail()
{
    const int row = m_detailEditor->row() > 0 ? m_detailEditor->row() : m_details->Row();
    if (row < 1 || row >= m_details->Rows()) return;
    if (!Messages::askYesNo(QStringLiteral("是否要删除%1?").arg(m_detailRows.at(row - 1).name), Messages::appTitle(), MsgIcon::Warning))
        return;
    const qint64 id = m_detailRows.at(row - 1).id;
    if (id && !runGuarded([&] { roomdetails::remove(Db::shared(), id); })) return;
    m_detailEditor->finish();
    if (row == m_details->Rows() - 1 && m_addingDetail && !id) setDetailAdding(false);
    m_details->RemoveItem(row);
    m_detailRows.removeAt(row - 1);
    renumberDetails();
}

void frm单元信息编辑::saveTemplate()
{
    if (Messages::show(QStringLiteral("确认要把当前的单元详细保存为模块？"), Messages::appTitle(), MsgIcon::None, MsgButtons::YesNo) !=
        MsgAnswer::Yes)
        return;
    if (m_details->Rows() < 2) return;
    QStringList names;
    for (const DetailLine& l : std::as_const(m_detailRows)) names << l.name;
    if (!roomdetails::writeTemplate(roomdetails::templatePath(), names))
        Messages::info(QStringLiteral("模板文件无法写入：%1").arg(roomdetails::templatePath()));
}

void frm单元信息编辑::importTemplate()
{
    const QStringList names = roomdetails::readTemplate(roomdetails::templatePath());
    if (names.isEmpty() || m_unit == 0) return;
    m_detailEditor->finish();
    m_details->clearBody();
    m_detailRows = mergeTemplate(m_detailRows, names);
    int n = 0;
    for (const DetailLine& l : std::as_const(m_detailRows))
        appendGridRow(m_details, l.id, {QString::number(++n), l.name, l.value, l.remark, l.id ? QString::number(l.id) : QString()});
}
