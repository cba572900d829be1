#include "reference/frm管理处设置.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/db.h"
#include "common/frmtoexcel.h"
#include "common/grid.h"
#include "common/gridformat.h"
#include "common/guarded.h"
#include "common/inputfilters.h"
#include "common/messages.h"
#include "common/session.h"
#include "common/statusbar.h"
#include "common/windowhost.h"
#include "reference/frm管理处设置_columns.h"

namespace offices = reference::offices;
namespace departments = reference::departments;
using offices::Box;

namespace {

namespace OC = reference::officescreen;

void say(const QString& text, const QString& title = Messages::appTitle(), MsgIcon icon = MsgIcon::None)
{
    Messages::show(text, title, icon, MsgButtons::Ok);
}

} // namespace

frm管理处设置::frm管理处设置(QWidget* parent) : ListScreen(QStringLiteral("frm管理处设置"), QStringLiteral("管理项目设置"), parent)
{
    centreWhenFirstShown(this);

    const QStringList labels{QStringLiteral("项目代号"),     QStringLiteral("名称"),         QStringLiteral("中心地址"),
                             QStringLiteral("负 责 人"),     QStringLiteral("业务电话"),     QStringLiteral("维修电话"),
                             QStringLiteral("对应部门"),     QStringLiteral("传    真"),     QStringLiteral("联系电话(一)"),
                             QStringLiteral("联系电话(二)"), QStringLiteral("基本情况"),     QStringLiteral("英文名称"),
                             QStringLiteral("英文地址"),     QStringLiteral("结帐差额基数"), QStringLiteral("单位名称"),
                             QStringLiteral("开户银行"),     QStringLiteral("银行账号")};
    for (int b = 0; b < offices::BoxCount; ++b) {
        if (b == Box::Description) {
            m_boxes << nullptr;
            continue;
        }
        auto* e = namedLineEdit(this, QStringLiteral("Text9_%1").arg(b));
        m_boxes << e;
    }
    descriptionBox = new QPlainTextEdit(this);
    descriptionBox->setObjectName(QStringLiteral("Text9_10"));
    descriptionBox->setTabChangesFocus(true);
    descriptionBox->setMaximumHeight(64);
    m_boxes[Box::Code]->setReadOnly(true);
    NumberKeyFilter::install(m_boxes[Box::BaseAmount], NumberKeyFilter::Decimal, true);

    m_kind = namedComboBox(this, QStringLiteral("Combo1"));
    m_kind->addItems(offices::kinds());
    m_kind->setCurrentIndex(-1);

    m_departmentPicker = new DepartmentPicker(this, m_boxes[Box::Department]);
    m_departmentPicker->openChanged = [this](bool open) {
        for (QPushButton* b : {m_newOrCancel, m_confirm, deleteButton, exportButton}) b->setEnabled(!open);
    };

    m_officeLock = new OfficeLock(this);
    m_officeLock->code = [this] { return boxText(Box::Code); };
    m_officeLock->entering = [this] { return isNewMode(); };

    auto* form = new QGridLayout;
    form->setHorizontalSpacing(8);
    auto place = [&](int box, int row, int col, int span = 1) {
        form->addWidget(new QLabel(labels.at(box), this), row, col * 2, Qt::AlignRight | Qt::AlignVCenter);
        if (box == Box::Description)
            form->addWidget(descriptionBox, row, col * 2 + 1, 1, span * 2 - 1);
        else if (box == Box::Department) {
            auto* h = new QHBoxLayout;
            h->setSpacing(0);
            h->addWidget(m_boxes[box], 1);
            m_departmentPicker->addButtonTo(h);
            form->addLayout(h, row, col * 2 + 1, 1, span * 2 - 1);
        } else
            form->addWidget(m_boxes[box], row, col * 2 + 1, 1, span * 2 - 1);
    };
    place(Box::Code, 0, 0);
    place(Box::Name, 0, 1);
    form->addWidget(new QLabel(QStringLiteral("项目类型"), this), 0, 4, Qt::AlignRight | Qt::AlignVCenter);
    form->addWidget(m_kind, 0, 5);
    place(Box::Address, 1, 0, 2);
    place(Box::Head, 1, 2);
    place(Box::Tel, 2, 0);
    place(Box::RepairTel, 2, 1);
    place(Box::Fax, 2, 2);
    place(Box::Phone1, 3, 0);
    place(Box::Phone2, 3, 1);
    place(Box::Department, 3, 2);
    place(Box::NameEng, 4, 0);
    place(Box::AddressEng, 4, 1, 2);
    place(Box::Entity, 5, 0);
    place(Box::Bank, 5, 1);
    place(Box::BankAccount, 5, 2);
    place(Box::BaseAmount, 6, 0);
    m_officeLock->placeIn(form, 6, 3);
    place(Box::Description, 7, 0, 3);
    for (int c : {1, 3, 5}) form->setColumnStretch(c, 1);

    m_newOrCancel = namedButton(this, QStringLiteral("新增"), QStringLiteral("Command1"));
    m_confirm = namedButton(this, QStringLiteral("确定"), QStringLiteral("Command3D20"));
    deleteButton = namedButton(this, QStringLiteral("删除"), QStringLiteral("Command3D22"));
    exportButton = namedButton(this, QStringLiteral("输出至Excel"), QStringLiteral("Command3D8"));
    connect(m_newOrCancel, &QPushButton::clicked, this, [this] { newOrCancelClicked(); });
    connect(m_confirm, &QPushButton::clicked, this, [this] { confirmClicked(); });
    connect(deleteButton, &QPushButton::clicked, this, [this] { deleteClicked(); });
    connect(exportButton, &QPushButton::clicked, this, [this] { exportListClicked(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {m_newOrCancel, m_confirm, deleteButton, exportButton}) {
        b->setMinimumWidth(90);
        buttons->addWidget(b);
    }

    m_officesGrid = makeGrid(QStringLiteral("Grid6"), {{QStringLiteral("序")},
                                               {QStringLiteral("代号")},
                                               {QStringLiteral("名称")},
                                               {QStringLiteral("地址")},
                                               {QStringLiteral("对应部门")},
                                               {QStringLiteral("负责人")},
                                               {QStringLiteral("业务电话")},
                                               {QStringLiteral("维修电话")},
                                               {QStringLiteral("传真")},
                                               {QStringLiteral("联系电话一")},
                                               {QStringLiteral("联系电话二")},
                                               {QString(), 0}});
    m_officesGrid->setFixedCols(1);
    m_officesGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_officesGrid->setFixedAlignment(OC::Id, Grid::AlignGeneral); // the identity column is never fitted
    m_officesGrid->setColWidth(OC::Id, 0);
    connect(m_officesGrid, &Grid::cellClickedAt, this, [this](int row, int) {
        if (row >= m_officesGrid->FixedRows()) chooseOffice(row);
    });

    statusBar = newStatusBar(this);
    const QList<QLabel*> panels = addStatusPanels(
        statusBar, operatorPanelTexts(Session::current()) << QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) << QString(), 5);
    runStatusClock(panels.last(), QStringLiteral("HH:mm:ss"));

    m_departmentPicker->addTree();

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(form);
    lay->addLayout(buttons);
    lay->addWidget(m_officesGrid, 1);
    lay->addWidget(statusBar);
    resize(960, 620);

    guarded(
        [&] {
            m_departmentPicker->load();
            LoadOfficeList();
        },
        [&](const DbError& e) { reportError(e, QStringLiteral("Form_Load")); });
}

void frm管理处设置::reportError(const DbError& e, const QString& where)
{
    ShowErrorNumber(e, where, windowTitle());
}

bool frm管理处设置::isNewMode() const
{
    return mode() == Mode::Adding;
}

QString frm管理处设置::boxText(int box) const
{
    return box == Box::Description ? descriptionBox->toPlainText() : m_boxes.at(box)->text();
}

void frm管理处设置::setBoxText(int box, const QString& text)
{
    if (box == Box::Description)
        descriptionBox->setPlainText(text);
    else
        m_boxes.at(box)->setText(text);
}

void frm管理处设置::ClearOfficeFields()
{
    for (int b = 0; b < offices::BoxCount; ++b) setBoxText(b, QString());
}

QString frm管理处设置::DepartmentName(const QString& code)
{
    QString name;
    runGuarded([&] { name = reference::departments::name(Db::shared(), code); },
               [](const DbError& e) {
                   Messages::info(e.plainLead() + QStringLiteral("错误号：%1\n错误描述：%2").arg(e.nativeCode(), e.description()),
                                  QStringLiteral("提示"));
               });
    return name;
}

void frm管理处设置::setRowCells(int row, const offices::Record& r)
{
    const QString dept = DepartmentName(r.boxes[Box::Department]);
    const QStringList cells{r.boxes[Box::Code],   r.boxes[Box::Name],  r.boxes[Box::Address],   dept,
                            r.boxes[Box::Head],   r.boxes[Box::Tel],   r.boxes[Box::RepairTel], r.boxes[Box::Fax],
                            r.boxes[Box::Phone1], r.boxes[Box::Phone2]};
    for (int i = 0; i < cells.size(); ++i) m_officesGrid->setTextMatrix(row, OC::Code + i, cells.at(i));
    m_officesGrid->setTextMatrix(row, OC::Id, QString::number(r.id));
    m_officesGrid->setRowData(row, r.id);
    if (row - 1 < m_rows.size())
        m_rows[row - 1] = r;
    else
        m_rows.append(r);
}

const offices::Record* frm管理处设置::listedAt(int row) const
{
    return row >= 1 && row < m_officesGrid->Rows() && row <= m_rows.size() ? &m_rows[row - 1] : nullptr;
}

bool frm管理处设置::listsOffice(int row) const
{
    const offices::Record* r = listedAt(row);
    return r && !r->boxes.value(Box::Code).isEmpty();
}

void frm管理处设置::renumber()
{
    for (int r = 1; r < m_officesGrid->Rows(); ++r) m_officesGrid->setTextMatrix(r, OC::No, QString::number(r));
}

void frm管理处设置::fitColumns()
{
    // Columns 0 to 10 grow to their texts, measured in the screen's font, plus 90
    // twips; they never narrow, and the identity column stays hidden.
    const QFontMetrics fm(font());
    for (int c = 0; c < OC::Id; ++c) {
        int width = m_officesGrid->ColWidth(c);
        for (int r = 0; r < m_officesGrid->Rows(); ++r)
            width = qMax(width, fm.horizontalAdvance(m_officesGrid->TextMatrix(r, c)) * Grid::kTwipsPerPixel + 90);
        if (width != m_officesGrid->ColWidth(c)) m_officesGrid->setColWidth(c, width);
    }
    m_officesGrid->setColWidth(OC::Id, 0);
}

void frm管理处设置::LoadOfficeList()
{
    const QList<offices::Record> list = offices::listCurrent(Db::shared());
    ClearGrid(*m_officesGrid);
    m_officesGrid->setRows(1);
    m_rows.clear();
    if (list.isEmpty()) {
        ClearOfficeFields();
        m_officeLock->setEnabled(false);
        return;
    }
    m_officesGrid->setRedraw(false);
    for (const offices::Record& r : list) {
        const int row = m_officesGrid->AddItem({QString::number(m_officesGrid->Rows())});
        setRowCells(row, r);
    }
    fitColumns();
    m_officesGrid->setRedraw(true);
    m_officesGrid->setRow(1);
    m_officesGrid->setColSel(OC::Id - 1);
    chooseOffice(1);
}

void frm管理处设置::chooseOffice(int row)
{
    if (row >= 1 && row < m_officesGrid->Rows()) {
        m_officesGrid->setCurrentCell(row, 0);
        m_officesGrid->setColSel(OC::Id - 1);
    }
    if (m_officesGrid->Rows() <= 1 || !listsOffice(row)) {
        say(QStringLiteral("没有可以显示的信息,请重新选择或新增项目!"), Messages::appTitle(), MsgIcon::Information);
        return;
    }
    guarded(
        [&] {
            const std::optional<offices::Record> r = offices::load(Db::shared(), m_officesGrid->RowData(row).toLongLong());
            if (r) {
                for (int b = 0; b < offices::BoxCount; ++b) setBoxText(b, r->boxes.at(b));
                const QString dept = r->boxes.at(Box::Department);
                setBoxText(Box::Department, dept.isEmpty() ? QString() : dept + QLatin1Char(' ') + DepartmentName(dept));
                m_kind->setCurrentIndex(r->kind >= 0 && r->kind < m_kind->count() ? r->kind : -1);
            }
            deleteButton->setEnabled(true);
            m_boxes[Box::Code]->setReadOnly(true);
            setMode(Mode::Editing);
            m_newOrCancel->setText(QStringLiteral("新增"));
            m_officeLock->setEnabled(true);
            m_officeLock->show(boxText(Box::Code).trimmed());
        },
        [&](const DbError& e) { Messages::info(e.plainLead() + QStringLiteral("%1 %2").arg(e.nativeCode(), e.description()), Messages::programName()); });
}

offices::Input frm管理处设置::input() const
{
    offices::Input in;
    for (int b = 0; b < offices::BoxCount; ++b) in.boxes << boxText(b);
    in.kind = m_kind->currentIndex();
    return in;
}

void frm管理处设置::newOrCancelClicked()
{
    if (!isNewMode()) {
        setMode(Mode::Adding);
        m_newOrCancel->setText(QStringLiteral("取消"));
        ClearOfficeFields();
        m_kind->setCurrentIndex(-1);
        m_boxes[Box::Code]->setReadOnly(false);
        m_boxes[Box::Code]->setFocus();
        // The lock box now speaks for the office being entered, which has none yet.
        m_officeLock->showNone();
        m_officeLock->setEnabled(true);
        return;
    }
    setMode(Mode::Browse);
    m_newOrCancel->setText(QStringLiteral("新增"));
    m_boxes[Box::Code]->setReadOnly(true);
    // What was typed for the new office is dropped: the editor shows the current office again.
    const int row = m_officesGrid->Row();
    if (listsOffice(row)) {
        chooseOffice(row);
    } else {
        ClearOfficeFields();
        m_officeLock->setEnabled(false);
    }
}

void frm管理处设置::confirmClicked()
{
    const offices::Input in = input();
    if (const offices::Check c = offices::validate(in); !c.message.isEmpty()) {
        say(c.message, c.title);
        if (c.focus == Box::Description)
            descriptionBox->setFocus();
        else if (c.focus >= 0)
            m_boxes.at(c.focus)->setFocus();
        return;
    }
    guarded(
        [&] {
            if (isNewMode()) {
                const offices::Outcome o = offices::insert(Db::shared(), in, Session::current());
                if (!o.ok) {
                    say(o.message, o.title);
                    return;
                }
                const std::optional<offices::Record> r = offices::load(Db::shared(), o.id);
                const int row = m_officesGrid->AddItem({QString::number(m_officesGrid->Rows())});
                if (r)
                    setRowCells(row, *r);
                else
                    m_rows.append(offices::Record{});
                fitColumns();
                ClearOfficeFields();
                m_officesGrid->setCurrentCell(row, 0);
                m_officesGrid->setColSel(OC::Id - 1);
                m_officeLock->showNone();
                m_boxes[Box::Code]->setFocus();
                return;
            }
            const int row = m_officesGrid->Row();
            if (m_officesGrid->Rows() <= 1 || !listsOffice(row)) {
                say(QStringLiteral("没有可以修改的信息,请重新选择!"), Messages::appTitle(), MsgIcon::Information);
                return;
            }
            const offices::Outcome o = offices::update(Db::shared(), m_officesGrid->RowData(row).toLongLong(), in, Session::current());
            if (!o.ok) {
                say(o.message, o.title, MsgIcon::Information);
                return;
            }
            if (const std::optional<offices::Record> r = offices::load(Db::shared(), o.id)) setRowCells(row, *r);
            fitColumns();
            m_officesGrid->setCurrentCell(row, 0);
            m_officesGrid->setColSel(OC::Id - 1);
        },
        [&](const DbError& e) { reportError(e, QStringLiteral("Command3d20_Click")); });
}

void frm管理处设置::deleteClicked()
{
    if (isNewMode()) {
        say(QStringLiteral("新增状态时不能删除!。"));
        return;
    }
    const int row = m_officesGrid->Row();
    if (m_officesGrid->Rows() <= 1 || row < 1 || row >= m_officesGrid->Rows() || !m_officesGrid->RowData(row).isValid()) return;
    const QString code = listedAt(row) ? listedAt(row)->boxes.value(Box::Code) : QString();
    if (!Messages::askYesNo(QStringLiteral("确信要删除%1管理处?").arg(code), Messages::programName(), MsgIcon::None)) return;
    if (!runGuarded(
            [&] {
                const offices::Outcome o = offices::remove(Db::shared(), m_officesGrid->RowData(row).toLongLong());
                if (!o.ok) {
                    say(o.message, o.title, MsgIcon::Information);
                    return false;
                }
                return true;
            },
            [&](const DbError& e) { reportError(e, QStringLiteral("Command3d22_Click")); }))
        return;
    m_officesGrid->RemoveItem(row);
    if (row - 1 < m_rows.size()) m_rows.removeAt(row - 1);
    renumber();
    ClearOfficeFields(); // the boxes only: the kind stays as it was
    m_officeLock->setEnabled(false);
    if (m_officesGrid->Rows() > 1) {
        m_officesGrid->setCurrentCell(qMin(row, m_officesGrid->Rows() - 1), 0);
        m_officesGrid->setColSel(OC::Id - 1);
    }
}

void frm管理处设置::exportListClicked()
{
    frmToExcel* x = frmToExcel::shared();
    x->Config(m_officesGrid, QStringLiteral("管理处信息列表"), QStringLiteral("管理处信息列表"));
    showChildWindow(x);
}
