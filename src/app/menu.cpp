#include "app/menu.h"

#include <QHash>

namespace {

QList<MenuEntry> propertyAndTenantMenus()
{
    return {
        {QStringLiteral("房源管理"), QStringLiteral("房源管理"), MenuEntry::TopLevel, QString(), true, OpenStyle::None, QString()},
        {QStringLiteral("房源一览表"), QStringLiteral("房源一览表"), MenuEntry::Item, QStringLiteral("房源管理"), false, OpenStyle::Child,
         QStringLiteral("frm房源一览表")},
        {QStringLiteral("房产状态"), QStringLiteral("房产状态"), MenuEntry::Item, QStringLiteral("房源管理"), false, OpenStyle::Child,
         QStringLiteral("frm房产状态")},
        {QStringLiteral("商铺一览表"), QStringLiteral("商铺一览表"), MenuEntry::Item, QStringLiteral("房源管理"), true, OpenStyle::Child,
         QStringLiteral("frm房源一览表")},
        {QStringLiteral("商铺状态"), QStringLiteral("商铺状态"), MenuEntry::Item, QStringLiteral("房源管理"), false, OpenStyle::Child,
         QStringLiteral("frm房产状态")},
        {QStringLiteral("H21"), QStringLiteral("-"), MenuEntry::Separator, QStringLiteral("房源管理"), true, OpenStyle::None, QString()},
        {QStringLiteral("商铺信息处理"), QStringLiteral("商铺信息处理"), MenuEntry::Item, QStringLiteral("房源管理"), true,
         OpenStyle::Child, QStringLiteral("frm房源信息")},
        {QStringLiteral("楼域范围设置"), QStringLiteral("楼域范围设置"), MenuEntry::Item, QStringLiteral("房源管理"), true,
         OpenStyle::Child, QStringLiteral("Frm楼域范围设置")},
        {QStringLiteral("商户管理"), QStringLiteral("商户管理"), MenuEntry::TopLevel, QString(), true, OpenStyle::None, QString()},
        {QStringLiteral("商户信息处理"), QStringLiteral("商户信息处理"), MenuEntry::Item, QStringLiteral("商户管理"), true,
         OpenStyle::Child, QStringLiteral("frm客户信息")},
        {QStringLiteral("业主信息"), QStringLiteral("业主信息"), MenuEntry::Item, QStringLiteral("商户管理"), false, OpenStyle::Child,
         QStringLiteral("Frm业主信息")},
        {QStringLiteral("业主账单管理"), QStringLiteral("业主账单管理"), MenuEntry::Item, QStringLiteral("商户管理"), false,
         OpenStyle::Child, QStringLiteral("frm业主应收管理")},
        {QStringLiteral("业主收费处理"), QStringLiteral("业主收费处理"), MenuEntry::Item, QStringLiteral("商户管理"), false,
         OpenStyle::None, QString()},
        {QStringLiteral("HB202012228"), QStringLiteral("-"), MenuEntry::Separator, QStringLiteral("商户管理"), true, OpenStyle::None,
         QString()},
        {QStringLiteral("商户营业额提成处理"), QStringLiteral("商户营业额提成处理"), MenuEntry::Item, QStringLiteral("商户管理"), true,
         OpenStyle::Child, QStringLiteral("frm商户营业额输入")},
        {QStringLiteral("提成标准调整处理"), QStringLiteral("提成标准调整处理"), MenuEntry::Item, QStringLiteral("商户管理"), false,
         OpenStyle::Child, QStringLiteral("frm提成标准调整处理")},
        {QStringLiteral("合同信息管理"), QStringLiteral("合同信息管理"), MenuEntry::TopLevel, QString(), true, OpenStyle::None, QString()},
        {QStringLiteral("客户信息"), QStringLiteral("客户信息"), MenuEntry::Item, QStringLiteral("合同信息管理"), false, OpenStyle::Child,
         QStringLiteral("frm客户信息")},
        {QStringLiteral("合同信息处理"), QStringLiteral("合同信息处理"), MenuEntry::Item, QStringLiteral("合同信息管理"), true,
         OpenStyle::Child, QStringLiteral("Frm合同信息")},
        {QStringLiteral("合同审批处理"), QStringLiteral("合同审批处理"), MenuEntry::Item, QStringLiteral("合同信息管理"), true,
         OpenStyle::Child, QStringLiteral("Frm合同会签")},
        {QStringLiteral("dd111"), QStringLiteral("-"), MenuEntry::Separator, QStringLiteral("合同信息管理"), true, OpenStyle::None,
         QString()},
        {QStringLiteral("合同结帐处理"), QStringLiteral("合同结帐处理"), MenuEntry::Item, QStringLiteral("合同信息管理"), true,
         OpenStyle::Child, QStringLiteral("frm合同中止结账处理")},
        {QStringLiteral("合同续签处理"), QStringLiteral("合同续签处理"), MenuEntry::Item, QStringLiteral("合同信息管理"), true,
         OpenStyle::Child, QStringLiteral("frm合同续签处理")},
    };
}

QList<MenuEntry> energyAndCollectionMenus()
{
    return {
        {QStringLiteral("能耗管理"), QStringLiteral("能耗管理"), MenuEntry::TopLevel, QString(), true, OpenStyle::None, QString()},
        {QStringLiteral("表具设置"), QStringLiteral("表具设置"), MenuEntry::Item, QStringLiteral("能耗管理"), true, OpenStyle::Child,
         QStringLiteral("frm表具设置")},
        {QStringLiteral("对应表具"), QStringLiteral("对应表具"), MenuEntry::Item, QStringLiteral("能耗管理"), true, OpenStyle::Child,
         QStringLiteral("frm单元对应表具设置")},
        {QStringLiteral("h3000"), QStringLiteral("-"), MenuEntry::Separator, QStringLiteral("能耗管理"), true, OpenStyle::None, QString()},
        {QStringLiteral("能耗APP抄见数导入"), QStringLiteral("能耗APP抄见数导入"), MenuEntry::Item, QStringLiteral("能耗管理"), true,
         OpenStyle::Child, QStringLiteral("frm能耗APP抄见数导入")},
        {QStringLiteral("HB20171116"), QStringLiteral("-"), MenuEntry::Separator, QStringLiteral("能耗管理"), true, OpenStyle::None,
         QString()},
        {QStringLiteral("抄见数输入"), QStringLiteral("抄见数输入"), MenuEntry::Item, QStringLiteral("能耗管理"), true, OpenStyle::Child,
         QStringLiteral("frm表具抄见数输入")},
        {QStringLiteral("使用数量输入"), QStringLiteral("使用数量输入"), MenuEntry::Item, QStringLiteral("能耗管理"), true,
         OpenStyle::Child, QStringLiteral("frm使用数量输入")},
        {QStringLiteral("差额数量分摊"), QStringLiteral("差额数量分摊"), MenuEntry::Item, QStringLiteral("能耗管理"), true,
         OpenStyle::Child, QStringLiteral("frm总分表差额分摊处理")},
        {QStringLiteral("h300"), QStringLiteral("-"), MenuEntry::Separator, QStringLiteral("能耗管理"), true, OpenStyle::None, QString()},
        {QStringLiteral("单价测算处理"), QStringLiteral("单价测算处理"), MenuEntry::Item, QStringLiteral("能耗管理"), true,
         OpenStyle::Child, QStringLiteral("frm电费单价测算")},
        {QStringLiteral("收费管理"), QStringLiteral("收费管理"), MenuEntry::TopLevel, QString(), true, OpenStyle::None, QString()},
        {QStringLiteral("收款处理"), QStringLiteral("收款处理"), MenuEntry::Item, QStringLiteral("收费管理"), true, OpenStyle::Child,
         QStringLiteral("frm前台收款处理")},
        {QStringLiteral("大额收款处理"), QStringLiteral("大额收款处理"), MenuEntry::Item, QStringLiteral("收费管理"), true,
         OpenStyle::Child, QStringLiteral("frm大业主收款处理")},
        {QStringLiteral("押金处理"), QStringLiteral("押金处理"), MenuEntry::Item, QStringLiteral("收费管理"), true, OpenStyle::Child,
         QStringLiteral("frm押金处理")},
        {QStringLiteral("m1"), QStringLiteral("-"), MenuEntry::Separator, QStringLiteral("收费管理"), true, OpenStyle::None, QString()},
        {QStringLiteral("收入凭证获取"), QStringLiteral("收入凭证获取"), MenuEntry::Item, QStringLiteral("收费管理"), true,
         OpenStyle::Child, QStringLiteral("frm收入凭证")},
        {QStringLiteral("H20111205"), QStringLiteral("-"), MenuEntry::Separator, QStringLiteral("收费管理"), true, OpenStyle::None,
         QString()},
        {QStringLiteral("停车应收帐款调整"), QStringLiteral("停车应收帐款调整"), MenuEntry::Item, QStringLiteral("收费管理"), true,
         OpenStyle::Child, QStringLiteral("frm停车应收帐款调整")},
        {QStringLiteral("能耗应收帐款调整"), QStringLiteral("能耗应收帐款调整"), MenuEntry::Item, QStringLiteral("收费管理"), true,
         OpenStyle::Child, QStringLiteral("frm应收帐调整")},
        {QStringLiteral("内部凭证换税控发票处理"), QStringLiteral("内部凭证换税控发票处理"), MenuEntry::Item, QStringLiteral("收费管理"),
         true, OpenStyle::Child, QStringLiteral("frm内部凭证换税控发票处理")},
        {QStringLiteral("票据调换处理"), QStringLiteral("票据调换处理"), MenuEntry::Item, QStringLiteral("收费管理"), true,
         OpenStyle::ChildHourglass, QStringLiteral("frm票据调换处理")},
        {QStringLiteral("H20120208"), QStringLiteral("-"), MenuEntry::Separator, QStringLiteral("收费管理"), true, OpenStyle::None,
         QString()},
        {QStringLiteral("缴款通知书打印"), QStringLiteral("缴款通知书打印"), MenuEntry::Item, QStringLiteral("收费管理"), true,
         OpenStyle::Child, QStringLiteral("frm缴款通知书打印")},
        {QStringLiteral("付款通知单"), QStringLiteral("付款通知单"), MenuEntry::Item, QStringLiteral("收费管理"), false, OpenStyle::Child,
         QStringLiteral("frm收款通知打印")},
        {QStringLiteral("付款通知单打印"), QStringLiteral("付款通知单打印"), MenuEntry::Item, QStringLiteral("收费管理"), false,
         OpenStyle::Child, QStringLiteral("frmPrint收款通知打印")},
        {QStringLiteral("催缴通知单"), QStringLiteral("催缴通知单"), MenuEntry::Item, QStringLiteral("收费管理"), false,
         OpenStyle::ChildHourglass, QStringLiteral("frm催缴通知单打印")},
    };
}

QList<MenuEntry> fitoutAndReportMenus()
{
    return {
        {QStringLiteral("装修管理"), QStringLiteral("装修管理"), MenuEntry::TopLevel, QString(), true, OpenStyle::None, QString()},
        {QStringLiteral("装修登记及违章处理"), QStringLiteral("装修登记及违章处理"), MenuEntry::Item, QStringLiteral("装修管理"), true,
         OpenStyle::Child, QStringLiteral("frm装修登记")},
        {QStringLiteral("装修状况一栏表"), QStringLiteral("装修状况一栏表"), MenuEntry::Item, QStringLiteral("装修管理"), true,
         OpenStyle::None, QString()},
        {QStringLiteral("统计报表"), QStringLiteral("统计报表"), MenuEntry::TopLevel, QString(), true, OpenStyle::None, QString()},
        {QStringLiteral("应收帐款明细统计"), QStringLiteral("应收帐款明细统计"), MenuEntry::Item, QStringLiteral("统计报表"), true,
         OpenStyle::Child, QStringLiteral("frm应收明细")},
        {QStringLiteral("应收帐款销帐情况"), QStringLiteral("应收帐款销帐情况"), MenuEntry::Item, QStringLiteral("统计报表"), true,
         OpenStyle::Child, QStringLiteral("frm租金收缴情况")},
        {QStringLiteral("应收帐款分析"), QStringLiteral("应收帐款分析"), MenuEntry::Item, QStringLiteral("统计报表"), true,
         OpenStyle::Child, QStringLiteral("frmRpt月应收帐款分析")},
        {QStringLiteral("L123"), QStringLiteral("-"), MenuEntry::Separator, QStringLiteral("统计报表"), true, OpenStyle::None, QString()},
        {QStringLiteral("实收明细统计"), QStringLiteral("实收明细统计"), MenuEntry::Item, QStringLiteral("统计报表"), true,
         OpenStyle::Child, QStringLiteral("frm收款日报表")},
        {QStringLiteral("开票明细统计"), QStringLiteral("开票明细统计"), MenuEntry::Item, QStringLiteral("统计报表"), true,
         OpenStyle::ChildHourglass, QStringLiteral("frm开票数据统计")},
        {QStringLiteral("综合月报表B"), QStringLiteral("综合月报表B"), MenuEntry::Item, QStringLiteral("统计报表"), true, OpenStyle::Child,
         QStringLiteral("frm综合月报表B")},
        {QStringLiteral("综合月报表C"), QStringLiteral("综合月报表C"), MenuEntry::Item, QStringLiteral("统计报表"), true, OpenStyle::Child,
         QStringLiteral("frm综合月报表C")},
        {QStringLiteral("综合月分析报表"), QStringLiteral("综合月分析报表"), MenuEntry::Item, QStringLiteral("统计报表"), true,
         OpenStyle::Child, QStringLiteral("frm月分析报表")},
        {QStringLiteral("F1"), QStringLiteral("-"), MenuEntry::Separator, QStringLiteral("统计报表"), true, OpenStyle::None, QString()},
        {QStringLiteral("综合月明细汇总表"), QStringLiteral("综合月明细汇总表"), MenuEntry::Item, QStringLiteral("统计报表"), true,
         OpenStyle::Child, QStringLiteral("Frm综合月明细汇总表")},
        {QStringLiteral("明细汇总表"), QStringLiteral("明细汇总表"), MenuEntry::Item, QStringLiteral("统计报表"), true, OpenStyle::Child,
         QStringLiteral("Frm明细汇总表")},
        {QStringLiteral("收款汇总表"), QStringLiteral("收款汇总表"), MenuEntry::Item, QStringLiteral("统计报表"), true, OpenStyle::Child,
         QStringLiteral("frm收款汇总表")},
        {QStringLiteral("H303"), QStringLiteral("-"), MenuEntry::Separator, QStringLiteral("统计报表"), true, OpenStyle::None, QString()},
        {QStringLiteral("应收帐款综合统计"), QStringLiteral("客户信息统计"), MenuEntry::Item, QStringLiteral("统计报表"), true,
         OpenStyle::Child, QStringLiteral("frmrpt客户信息统计")},
        {QStringLiteral("客户分类统计"), QStringLiteral("客户分类统计"), MenuEntry::Item, QStringLiteral("统计报表"), true,
         OpenStyle::Child, QStringLiteral("frmrpt客户分类统计")},
        {QStringLiteral("客户信息一览表"), QStringLiteral("客户信息一览表"), MenuEntry::Item, QStringLiteral("统计报表"), true,
         OpenStyle::Child, QStringLiteral("Frm客户信息一览表")},
        {QStringLiteral("l11111"), QStringLiteral("-"), MenuEntry::Separator, QStringLiteral("统计报表"), true, OpenStyle::None, QString()},
        {QStringLiteral("平均单价统计"), QStringLiteral("平均单价统计"), MenuEntry::Item, QStringLiteral("统计报表"), true,
         OpenStyle::ChildHourglass, QStringLiteral("frm租金单价统计")},
        {QStringLiteral("出租率统计"), QStringLiteral("出租率统计"), MenuEntry::Item, QStringLiteral("统计报表"), true,
         OpenStyle::ChildHourglass, QStringLiteral("frm出租率统计")},
        {QStringLiteral("空置单元明细统计"), QStringLiteral("空置单元明细统计"), MenuEntry::Item, QStringLiteral("统计报表"), true,
         OpenStyle::Child, QStringLiteral("frmRpt空置单元明细表")},
        {QStringLiteral("dd1"), QStringLiteral("-"), MenuEntry::Separator, QStringLiteral("统计报表"), true, OpenStyle::None, QString()},
        {QStringLiteral("能耗分摊情况表"), QStringLiteral("能耗分摊情况表"), MenuEntry::Item, QStringLiteral("统计报表"), true,
         OpenStyle::Child, QStringLiteral("frm能耗分摊情况表")},
        {QStringLiteral("能耗分摊汇总统计"), QStringLiteral("能耗分摊汇总统计"), MenuEntry::Item, QStringLiteral("统计报表"), true,
         OpenStyle::Child, QStringLiteral("frm能耗分摊汇总统计")},
        {QStringLiteral("H30398"), QStringLiteral("-"), MenuEntry::Separator, QStringLiteral("统计报表"), true, OpenStyle::None, QString()},
        {QStringLiteral("合同到期提醒"), QStringLiteral("合同到期提醒"), MenuEntry::Item, QStringLiteral("统计报表"), true,
         OpenStyle::Child, QStringLiteral("frm合同到期提醒")},
        {QStringLiteral("应收帐款到期提醒"), QStringLiteral("应收帐款到期提醒"), MenuEntry::Item, QStringLiteral("统计报表"), true,
         OpenStyle::Child, QStringLiteral("frm应收帐款到期提醒")},
        {QStringLiteral("d1"), QStringLiteral("-"), MenuEntry::Separator, QStringLiteral("统计报表"), true, OpenStyle::None, QString()},
        {QStringLiteral("月报表"), QStringLiteral("月报表"), MenuEntry::Item, QStringLiteral("统计报表"), true, OpenStyle::ChildHourglass,
         QStringLiteral("Frm月报表")},
        {QStringLiteral("项目欠费统计"), QStringLiteral("项目欠费统计"), MenuEntry::Item, QStringLiteral("统计报表"), true,
         OpenStyle::ChildHourglass, QStringLiteral("frm项目欠费统计")},
        {QStringLiteral("项目欠费汇总统计"), QStringLiteral("项目欠费汇总统计"), MenuEntry::Item, QStringLiteral("统计报表"), true,
         OpenStyle::ChildHourglass, QStringLiteral("frm项目欠费汇总统计")},
        {QStringLiteral("项目实收年度汇总"), QStringLiteral("项目实收年度汇总"), MenuEntry::Item, QStringLiteral("统计报表"), true,
         OpenStyle::Child, QStringLiteral("frm项目实收年度汇总统计")},
        {QStringLiteral("项目溢收统计"), QStringLiteral("项目溢收统计"), MenuEntry::Item, QStringLiteral("统计报表"), true,
         OpenStyle::ChildHourglass, QStringLiteral("frm项目溢收统计")},
        {QStringLiteral("项目溢收汇总统计"), QStringLiteral("项目溢收汇总统计"), MenuEntry::Item, QStringLiteral("统计报表"), true,
         OpenStyle::ChildHourglass, QStringLiteral("frm项目溢收汇总统计")},
        {QStringLiteral("收缴考核"), QStringLiteral("收缴考核"), MenuEntry::Item, QStringLiteral("统计报表"), true,
         OpenStyle::ChildHourglass, QStringLiteral("frm考核统计")},
        {QStringLiteral("线上收费查询"), QStringLiteral("线上收费查询"), MenuEntry::Item, QStringLiteral("统计报表"), true,
         OpenStyle::Child, QStringLiteral("frm线上收费查询")},
        {QStringLiteral("HB20171127"), QStringLiteral("-"), MenuEntry::Separator, QStringLiteral("统计报表"), false, OpenStyle::None,
         QString()},
        {QStringLiteral("能耗环比分析图表"), QStringLiteral("能耗环比分析图表"), MenuEntry::Item, QStringLiteral("统计报表"), false,
         OpenStyle::Child, QStringLiteral("frm能耗环比分析图表")},
        {QStringLiteral("能耗同比分析图表"), QStringLiteral("能耗同比分析图表"), MenuEntry::Item, QStringLiteral("统计报表"), false,
         OpenStyle::Child, QStringLiteral("frm能耗同比分析图表")},
        {QStringLiteral("能耗分析统计图表"), QStringLiteral("能耗分析统计图表"), MenuEntry::Item, QStringLiteral("统计报表"), false,
         OpenStyle::Child, QStringLiteral("frm能耗分析统计图表")},
    };
}

QList<MenuEntry> settingsExitAboutMenus()
{
    return {
        {QStringLiteral("基础设置"), QStringLiteral("基础设置"), MenuEntry::TopLevel, QString(), true, OpenStyle::None, QString()},
        {QStringLiteral("客户属性设置"), QStringLiteral("客户属性设置"), MenuEntry::Item, QStringLiteral("基础设置"), true,
         OpenStyle::ChildNotRaised, QStringLiteral("frm客户属性设置")},
        {QStringLiteral("业主属性设置"), QStringLiteral("业主属性设置"), MenuEntry::Item, QStringLiteral("基础设置"), true,
         OpenStyle::ChildNotRaised, QStringLiteral("frm业主属性设置")},
        {QStringLiteral("业态设置"), QStringLiteral("业态设置"), MenuEntry::Item, QStringLiteral("基础设置"), true, OpenStyle::Modal,
         QStringLiteral("frm业态设置")},
        {QStringLiteral("H200"), QStringLiteral("-"), MenuEntry::Separator, QStringLiteral("基础设置"), true, OpenStyle::None, QString()},
        {QStringLiteral("合同提醒设置"), QStringLiteral("合同提醒设置"), MenuEntry::Item, QStringLiteral("基础设置"), true,
         OpenStyle::Child, QStringLiteral("Frm合同提醒设置")},
        {QStringLiteral("H2011120501"), QStringLiteral("-"), MenuEntry::Separator, QStringLiteral("基础设置"), true, OpenStyle::None,
         QString()},
        {QStringLiteral("商用自定义票据格式设置"), QStringLiteral("商用自定义票据格式设置"), MenuEntry::Item, QStringLiteral("基础设置"),
         true, OpenStyle::ChildHourglass, QStringLiteral("frm自定义票据格式设置")},
        {QStringLiteral("付款通知单打印格式设置"), QStringLiteral("付款通知单打印格式设置"), MenuEntry::Item, QStringLiteral("基础设置"),
         true, OpenStyle::Child, QStringLiteral("frm收款通知单格式设置")},
        {QStringLiteral("付款通知单打印格式对应收费项目设置"), QStringLiteral("付款通知单打印格式对应收费项目设置"), MenuEntry::Item,
         QStringLiteral("基础设置"), false, OpenStyle::Child, QStringLiteral("frm收费通知单格式对应收费项目设置")},
        {QStringLiteral("hb20201112"), QStringLiteral("-"), MenuEntry::Separator, QStringLiteral("基础设置"), true, OpenStyle::None,
         QString()},
        {QStringLiteral("开票服务器及纳税人设置"), QStringLiteral("开票服务器及纳税人设置"), MenuEntry::Item, QStringLiteral("基础设置"),
         true, OpenStyle::Modal, QStringLiteral("frm开票服务器及纳税人设置")},
        {QStringLiteral("开票部门对应税控钥匙设置"), QStringLiteral("开票部门对应税控钥匙设置"), MenuEntry::Item,
         QStringLiteral("基础设置"), true, OpenStyle::Modal, QStringLiteral("frm开票部门对应税控钥匙设置")},
        {QStringLiteral("HB20210105"), QStringLiteral("-"), MenuEntry::Separator, QStringLiteral("基础设置"), true, OpenStyle::None,
         QString()},
        {QStringLiteral("提成模式设置"), QStringLiteral("提成模式设置"), MenuEntry::Item, QStringLiteral("基础设置"), true,
         OpenStyle::Child, QStringLiteral("frm提成模式设置")},
        {QStringLiteral("提成模式详细设置"), QStringLiteral("提成模式详细设置"), MenuEntry::Item, QStringLiteral("基础设置"), false,
         OpenStyle::Modal, QStringLiteral("frm提成模式详细设置")},
        {QStringLiteral("提成应收账权限设置"), QStringLiteral("提成应收账权限设置"), MenuEntry::Item, QStringLiteral("基础设置"), true,
         OpenStyle::Modal, QStringLiteral("frm提成应收账权限设置")},
        {QStringLiteral("收费项目设置"), QStringLiteral("收费项目设置"), MenuEntry::Item, QStringLiteral("基础设置"), true,
         OpenStyle::ChildHourglass, QStringLiteral("frm收费项目设置")},
        {QStringLiteral("hb20210806"), QStringLiteral("-"), MenuEntry::Separator, QStringLiteral("基础设置"), true, OpenStyle::None,
         QString()},
        {QStringLiteral("管理项目设置"), QStringLiteral("管理项目设置"), MenuEntry::Item, QStringLiteral("基础设置"), true,
         OpenStyle::ChildHourglassPending, QStringLiteral("frm管理处设置")},
        {QStringLiteral("退出系统"), QStringLiteral("退出系统"), MenuEntry::TopLevel, QString(), true, OpenStyle::None, QString()},
        {QStringLiteral("退出"), QStringLiteral("退出"), MenuEntry::Item, QStringLiteral("退出系统"), true, OpenStyle::Exit, QString()},
        {QStringLiteral("注销"), QStringLiteral("注销"), MenuEntry::Item, QStringLiteral("退出系统"), true, OpenStyle::Logout, QString()},
        {QStringLiteral("关于"), QStringLiteral("关于"), MenuEntry::TopLevel, QString(), true, OpenStyle::None, QString()},
        {QStringLiteral("关于软件"), QStringLiteral("关于软件"), MenuEntry::Item, QStringLiteral("关于"), true, OpenStyle::Child,
         QStringLiteral("frmAbout")},
        {QStringLiteral("联系我们"), QStringLiteral("联系我们"), MenuEntry::Item, QStringLiteral("关于"), true, OpenStyle::WebPage,
         QString()},
    };
}

} // namespace

const QList<MenuEntry>& menuEntries()
{
    // Menu order; 10 top-level menus, 88 items and 22 separators, of which 16 items
    // and one separator are hidden (they stay addressable by the menu rights).
    static const QList<MenuEntry> entries =
        propertyAndTenantMenus() + energyAndCollectionMenus() + fitoutAndReportMenus() + settingsExitAboutMenus();
    return entries;
}

const MenuEntry* findMenuEntry(const QString& name)
{
    static const QHash<QString, int> index = [] {
        QHash<QString, int> h;
        const auto& e = menuEntries();
        for (int i = 0; i < e.size(); ++i) h.insert(e[i].name, i);
        return h;
    }();
    auto it = index.constFind(name);
    return it == index.constEnd() ? nullptr : &menuEntries().at(*it);
}

bool isExemptMenuEntry(const QString& name)
{
    static const QStringList exempt = {QStringLiteral("退出系统"), QStringLiteral("退出"),     QStringLiteral("注销"),
                                       QStringLiteral("关于"),     QStringLiteral("关于软件"), QStringLiteral("联系我们")};
    return exempt.contains(name);
}
