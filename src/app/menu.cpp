/*
 * Holds the whole menu as a constant table and turns it, on first use, into a list of MenuEntry
 * values that lasts for the rest of the run. A second lookup maps each control name to its
 * position in that list, so findMenuEntry and isExemptMenuEntry answer from the same data
 * menuEntries hands out. The order of the rows carries meaning: it is the order of the list, and
 * it alone decides which top-level menu an item or separator belongs to. Nothing changes the list
 * after it is built, so references and pointers into it stay valid.
 */
#include "app/menu.h"

#include <QHash>

namespace {

// These names live in the unnamed namespace, so a bare Item here is a RowKind and has to be told
// apart from MenuEntry::Item where the rows are converted.
enum RowKind { Menu, Item, Line };
enum Visibility { Shown, Hidden };
using enum MenuRight;

// One row of the menu: its kind, its control name (the key of its right), its caption
// where it is not the control name, whether it is shown, how it opens, the form it opens
// and whether the menu rights never disable it. Items and separator lines belong to the
// top-level menu above them.
struct Row {
    // The table fills rows by position, so the order of these fields is part of every row: moving
    // or inserting a field shifts the values that follow it. A new field belongs at the end, with
    // a default, so that the existing rows still compile and keep their meaning.
    RowKind kind;
    // Must be unique over the whole table, separators included, because it is the key of the
    // lookup and of the rights flags.
    const char16_t* name;
    // Null means the caption equals the control name; a row gives it only where the two differ.
    const char16_t* caption = nullptr;
    // Hidden rows still become entries, with visible set to false, so lookups and rights treat
    // them as they do the shown ones.
    Visibility shown = Shown;
    // A row that stops before this field has no action. The item 装修状况一栏表 is such a row: it is
    // shown, but names neither a style nor a form.
    OpenStyle style = OpenStyle::None;
    // Several rows may name the same form: 房源一览表 and 商铺一览表 both open frm房源一览表, and the right to
    // either of them is enough for openRefusal.
    const char16_t* form = nullptr;
    // With this default a newly added row starts out disabled under the rights until a grant names
    // it. Exempt has to be written on each row that needs it; an item doesn't take it from its
    // top-level menu.
    MenuRight right = Granted;
};

// Menu order; 10 top-level menus, 88 items and 22 separators, of which 16 items and one
// separator are hidden (they stay addressable by the menu rights).
const Row menuTable[] = {
    {Menu, u"房源管理"},
        {Item, u"房源一览表", nullptr, Hidden, OpenStyle::Child, u"frm房源一览表"},
        {Item, u"房产状态", nullptr, Hidden, OpenStyle::Child, u"frm房产状态"},
        {Item, u"商铺一览表", nullptr, Shown, OpenStyle::Child, u"frm房源一览表"},
        {Item, u"商铺状态", nullptr, Hidden, OpenStyle::Child, u"frm房产状态"},
        {Line, u"H21"},
        {Item, u"商铺信息处理", nullptr, Shown, OpenStyle::Child, u"frm房源信息"},
        {Item, u"楼域范围设置", nullptr, Shown, OpenStyle::Child, u"Frm楼域范围设置"},
    {Menu, u"商户管理"},
        {Item, u"商户信息处理", nullptr, Shown, OpenStyle::Child, u"frm客户信息"},
        {Item, u"业主信息", nullptr, Hidden, OpenStyle::Child, u"Frm业主信息"},
        {Item, u"业主账单管理", nullptr, Hidden, OpenStyle::Child, u"frm业主应收管理"},
        {Item, u"业主收费处理", nullptr, Hidden},
        {Line, u"HB202012228"},
        {Item, u"商户营业额提成处理", nullptr, Shown, OpenStyle::Child, u"frm商户营业额输入"},
        {Item, u"提成标准调整处理", nullptr, Hidden, OpenStyle::Child, u"frm提成标准调整处理"},
    {Menu, u"合同信息管理"},
        {Item, u"客户信息", nullptr, Hidden, OpenStyle::Child, u"frm客户信息"},
        {Item, u"合同信息处理", nullptr, Shown, OpenStyle::Child, u"Frm合同信息"},
        {Item, u"合同审批处理", nullptr, Shown, OpenStyle::Child, u"Frm合同会签"},
        {Line, u"dd111"},
        {Item, u"合同结帐处理", nullptr, Shown, OpenStyle::Child, u"frm合同中止结账处理"},
        {Item, u"合同续签处理", nullptr, Shown, OpenStyle::Child, u"frm合同续签处理"},
    {Menu, u"能耗管理"},
        {Item, u"表具设置", nullptr, Shown, OpenStyle::Child, u"frm表具设置"},
        {Item, u"对应表具", nullptr, Shown, OpenStyle::Child, u"frm单元对应表具设置"},
        {Line, u"h3000"},
        {Item, u"能耗APP抄见数导入", nullptr, Shown, OpenStyle::Child, u"frm能耗APP抄见数导入"},
        {Line, u"HB20171116"},
        {Item, u"抄见数输入", nullptr, Shown, OpenStyle::Child, u"frm表具抄见数输入"},
        {Item, u"使用数量输入", nullptr, Shown, OpenStyle::Child, u"frm使用数量输入"},
        {Item, u"差额数量分摊", nullptr, Shown, OpenStyle::Child, u"frm总分表差额分摊处理"},
        {Line, u"h300"},
        {Item, u"单价测算处理", nullptr, Shown, OpenStyle::Child, u"frm电费单价测算"},
    {Menu, u"收费管理"},
        {Item, u"收款处理", nullptr, Shown, OpenStyle::Child, u"frm前台收款处理"},
        {Item, u"大额收款处理", nullptr, Shown, OpenStyle::Child, u"frm大业主收款处理"},
        {Item, u"押金处理", nullptr, Shown, OpenStyle::Child, u"frm押金处理"},
        {Line, u"m1"},
        {Item, u"收入凭证获取", nullptr, Shown, OpenStyle::Child, u"frm收入凭证"},
        {Line, u"H20111205"},
        {Item, u"停车应收帐款调整", nullptr, Shown, OpenStyle::Child, u"frm停车应收帐款调整"},
        {Item, u"能耗应收帐款调整", nullptr, Shown, OpenStyle::Child, u"frm应收帐调整"},
        {Item, u"内部凭证换税控发票处理", nullptr, Shown, OpenStyle::Child, u"frm内部凭证换税控发票处理"},
        {Item, u"票据调换处理", nullptr, Shown, OpenStyle::ChildHourglass, u"frm票据调换处理"},
        {Line, u"H20120208"},
        {Item, u"缴款通知书打印", nullptr, Shown, OpenStyle::Child, u"frm缴款通知书打印"},
        {Item, u"付款通知单", nullptr, Hidden, OpenStyle::Child, u"frm收款通知打印"},
        {Item, u"付款通知单打印", nullptr, Hidden, OpenStyle::Child, u"frmPrint收款通知打印"},
        {Item, u"催缴通知单", nullptr, Hidden, OpenStyle::ChildHourglass, u"frm催缴通知单打印"},
    {Menu, u"装修管理"},
        {Item, u"装修登记及违章处理", nullptr, Shown, OpenStyle::Child, u"frm装修登记"},
        {Item, u"装修状况一栏表"},
    {Menu, u"统计报表"},
        {Item, u"应收帐款明细统计", nullptr, Shown, OpenStyle::Child, u"frm应收明细"},
        {Item, u"应收帐款销帐情况", nullptr, Shown, OpenStyle::Child, u"frm租金收缴情况"},
        {Item, u"应收帐款分析", nullptr, Shown, OpenStyle::Child, u"frmRpt月应收帐款分析"},
        {Line, u"L123"},
        {Item, u"实收明细统计", nullptr, Shown, OpenStyle::Child, u"frm收款日报表"},
        {Item, u"开票明细统计", nullptr, Shown, OpenStyle::ChildHourglass, u"frm开票数据统计"},
        {Item, u"综合月报表B", nullptr, Shown, OpenStyle::Child, u"frm综合月报表B"},
        {Item, u"综合月报表C", nullptr, Shown, OpenStyle::Child, u"frm综合月报表C"},
        {Item, u"综合月分析报表", nullptr, Shown, OpenStyle::Child, u"frm月分析报表"},
        {Line, u"F1"},
        {Item, u"综合月明细汇总表", nullptr, Shown, OpenStyle::Child, u"Frm综合月明细汇总表"},
        {Item, u"明细汇总表", nullptr, Shown, OpenStyle::Child, u"Frm明细汇总表"},
        {Item, u"收款汇总表", nullptr, Shown, OpenStyle::Child, u"frm收款汇总表"},
        {Line, u"H303"},
        {Item, u"应收帐款综合统计", u"客户信息统计", Shown, OpenStyle::Child, u"frmrpt客户信息统计"},
        {Item, u"客户分类统计", nullptr, Shown, OpenStyle::Child, u"frmrpt客户分类统计"},
        {Item, u"客户信息一览表", nullptr, Shown, OpenStyle::Child, u"Frm客户信息一览表"},
        {Line, u"l11111"},
        {Item, u"平均单价统计", nullptr, Shown, OpenStyle::ChildHourglass, u"frm租金单价统计"},
        {Item, u"出租率统计", nullptr, Shown, OpenStyle::ChildHourglass, u"frm出租率统计"},
        {Item, u"空置单元明细统计", nullptr, Shown, OpenStyle::Child, u"frmRpt空置单元明细表"},
        {Line, u"dd1"},
        {Item, u"能耗分摊情况表", nullptr, Shown, OpenStyle::Child, u"frm能耗分摊情况表"},
        {Item, u"能耗分摊汇总统计", nullptr, Shown, OpenStyle::Child, u"frm能耗分摊汇总统计"},
        {Line, u"H30398"},
        {Item, u"合同到期提醒", nullptr, Shown, OpenStyle::Child, u"frm合同到期提醒"},
        {Item, u"应收帐款到期提醒", nullptr, Shown, OpenStyle::Child, u"frm应收帐款到期提醒"},
        {Line, u"d1"},
        {Item, u"月报表", nullptr, Shown, OpenStyle::ChildHourglass, u"Frm月报表"},
        {Item, u"项目欠费统计", nullptr, Shown, OpenStyle::ChildHourglass, u"frm项目欠费统计"},
        {Item, u"项目欠费汇总统计", nullptr, Shown, OpenStyle::ChildHourglass, u"frm项目欠费汇总统计"},
        {Item, u"项目实收年度汇总", nullptr, Shown, OpenStyle::Child, u"frm项目实收年度汇总统计"},
        {Item, u"项目溢收统计", nullptr, Shown, OpenStyle::ChildHourglass, u"frm项目溢收统计"},
        {Item, u"项目溢收汇总统计", nullptr, Shown, OpenStyle::ChildHourglass, u"frm项目溢收汇总统计"},
        {Item, u"收缴考核", nullptr, Shown, OpenStyle::ChildHourglass, u"frm考核统计"},
        {Item, u"线上收费查询", nullptr, Shown, OpenStyle::Child, u"frm线上收费查询"},
        {Line, u"HB20171127", nullptr, Hidden},
        {Item, u"能耗环比分析图表", nullptr, Hidden, OpenStyle::Child, u"frm能耗环比分析图表"},
        {Item, u"能耗同比分析图表", nullptr, Hidden, OpenStyle::Child, u"frm能耗同比分析图表"},
        {Item, u"能耗分析统计图表", nullptr, Hidden, OpenStyle::Child, u"frm能耗分析统计图表"},
    {Menu, u"基础设置"},
        {Item, u"客户属性设置", nullptr, Shown, OpenStyle::ChildNotRaised, u"frm客户属性设置"},
        {Item, u"业主属性设置", nullptr, Shown, OpenStyle::ChildNotRaised, u"frm业主属性设置"},
        {Item, u"业态设置", nullptr, Shown, OpenStyle::Modal, u"frm业态设置"},
        {Line, u"H200"},
        {Item, u"合同提醒设置", nullptr, Shown, OpenStyle::Child, u"Frm合同提醒设置"},
        {Line, u"H2011120501"},
        {Item, u"商用自定义票据格式设置", nullptr, Shown, OpenStyle::ChildHourglass, u"frm自定义票据格式设置"},
        {Item, u"付款通知单打印格式设置", nullptr, Shown, OpenStyle::Child, u"frm收款通知单格式设置"},
        {Item, u"付款通知单打印格式对应收费项目设置", nullptr, Hidden, OpenStyle::Child, u"frm收费通知单格式对应收费项目设置"},
        {Line, u"hb20201112"},
        {Item, u"开票服务器及纳税人设置", nullptr, Shown, OpenStyle::Modal, u"frm开票服务器及纳税人设置"},
        {Item, u"开票部门对应税控钥匙设置", nullptr, Shown, OpenStyle::Modal, u"frm开票部门对应税控钥匙设置"},
        {Line, u"HB20210105"},
        {Item, u"提成模式设置", nullptr, Shown, OpenStyle::Child, u"frm提成模式设置"},
        {Item, u"提成模式详细设置", nullptr, Hidden, OpenStyle::Modal, u"frm提成模式详细设置"},
        {Item, u"提成应收账权限设置", nullptr, Shown, OpenStyle::Modal, u"frm提成应收账权限设置"},
        {Item, u"收费项目设置", nullptr, Shown, OpenStyle::ChildHourglass, u"frm收费项目设置"},
        {Line, u"hb20210806"},
        {Item, u"管理项目设置", nullptr, Shown, OpenStyle::ChildHourglassPending, u"frm管理处设置"},
    {Menu, u"退出系统", nullptr, Shown, OpenStyle::None, nullptr, Exempt},
        {Item, u"退出", nullptr, Shown, OpenStyle::Exit, nullptr, Exempt},
        {Item, u"注销", nullptr, Shown, OpenStyle::Logout, nullptr, Exempt},
    {Menu, u"关于", nullptr, Shown, OpenStyle::None, nullptr, Exempt},
        {Item, u"关于软件", nullptr, Shown, OpenStyle::Child, u"frmAbout", Exempt},
        {Item, u"联系我们", nullptr, Shown, OpenStyle::WebPage, nullptr, Exempt},
};

// Converts a table literal into a QString.
QString text(const char16_t* s)
{
    // A null pointer gives a null string, so an entry that opens no form has an empty form name,
    // which entriesOpening tests for.
    return s ? QString::fromUtf16(s) : QString();
}

} // namespace

// Builds the list on the first call and returns the same list from then on. Callers may keep the
// reference or pointers to its elements.
const QList<MenuEntry>& menuEntries()
{
    // The initialiser of a static local runs once, even when several threads make the first call
    // together.
    static const QList<MenuEntry> entries = [] {
        QList<MenuEntry> out;
        // Carries the name of the latest top-level menu from row to row. An item placed before the
        // first Menu row would get an empty parent.
        QString menu;
        for (const Row& r : menuTable) {
            const QString name = text(r.name);
            // Has to come before the parent is assigned below, so that the rows after a Menu row
            // see the new name.
            if (r.kind == Menu) menu = name;
            MenuEntry e;
            e.name = name;
            // Maps the table's own kinds to the public ones; whatever is neither Menu nor Item
            // becomes a separator.
            e.kind = r.kind == Menu ? MenuEntry::TopLevel : r.kind == Item ? MenuEntry::Item : MenuEntry::Separator;
            // Three cases, tested in this order: the separator H21 gets "-" while its name stays
            // H21; 应收帐款综合统计 gets its own caption 客户信息统计; 商铺状态, with no caption given, shows its
            // name.
            e.caption = r.kind == Line ? QStringLiteral("-") : r.caption ? text(r.caption) : name;
            // A top-level entry keeps an empty parent. The item 商铺信息处理 gets 房源管理, the last Menu
            // row above it.
            if (r.kind != Menu) e.parent = menu;
            e.visible = r.shown == Shown;
            e.style = r.style;
            e.form = text(r.form);
            e.right = r.right;
            out.append(e);
        }
        return out;
    }();
    return entries;
}

// Finds an entry by its control name, not its caption. The result is nullptr for an unknown name,
// so callers have to test it; otherwise it points into the shared list and isn't the caller's to
// delete.
const MenuEntry* findMenuEntry(const QString& name)
{
    // Stores positions instead of copies of the entries, which works because the list never grows
    // or gets reordered. Calling menuEntries inside the initialiser makes sure the list exists
    // before it is indexed.
    static const QHash<QString, int> index = [] {
        QHash<QString, int> h;
        const auto& e = menuEntries();
        // Inserting an existing key replaces its value, so of two rows with the same name only the
        // later one could be found.
        for (int i = 0; i < e.size(); ++i) h.insert(e[i].name, i);
        return h;
    }();
    auto it = index.constFind(name);
    // at() gives a reference to the stored element without copying it, so the address remains good
    // after the return.
    return it == index.constEnd() ? nullptr : &menuEntries().at(*it);
}

// An unknown name counts as not exempt, since the null test comes before the entry is read.
bool isExemptMenuEntry(const QString& name)
{
    const MenuEntry* e = findMenuEntry(name);
    return e && e->right == Exempt;
}
