#pragma once
// Drawing an owner notice: element by element from a list of layout elements
// (NoticeLayoutRecord: name, kind, print flag, X, Y, end X, end Y, font, size,
// format text) on any PrintSurface in millimetres, every coordinate and font size
// divided by the divisor. Kinds: 1 notice field by format code, 2 office field,
// 3 line, 4 fixed text, 5 fee-item field of the notice's receivables, 6 today's
// date, 7 the total ending at X, 8 only moves the position. Every format draws
// its receivables one per line ("detail mode").
//
// The elements come from a database print format (notices/printformats.h) through
// elementsOf: one mapping of the format's item words to the eight kinds.
#include <QDate>
#include <QList>
#include <QString>

#include "notices/layoutfile.h"
#include "notices/printformats.h"
#include "ownerbilling/ownernotices.h"

class PrintSurface;

namespace ownerbilling {

struct OwnerNoticeDrawing {
    OwnerNoticeRecord notice;
    NoticeItems items;
    bool officeChosen = false;
    QString officeName, officeAddress, officePhone;
    QDate today = QDate::currentDate();
};

// Draws the notice; returns why drawing stopped early (the elements before it stay
// drawn), or empty when it drew to the end. The line height h is the height of "等"
// in the font in force when drawing starts, divided by the divisor.
QString drawOwnerNotice(PrintSurface& surface, int divisor, const QList<NoticeLayoutRecord>& elements, const OwnerNoticeDrawing& data);

// The layout elements of a print format's items. Head items at their place, list
// items from the head band's height down, foot items from the paper height less the
// foot band's height up:
//   字段, 底部字段          -> 1, the field named by 内容, FormatString as the format
//                              code ("N" when empty)
//   大写, 底部大写          -> 1, the notice's 大写
//   合计, 底部合计          -> 7, ending at L + W
//   文字, 底部文字, 列表文字 -> 4, the text 内容
//   线段, 底部线段, 列表线段 -> 3, from (L, T) to (W, H)
//   时间, 底部时间          -> 6
//   列表字段                -> 5, the field pattern 内容, 名称 as the format text
//                              (the fee item code and a blank for a matched field)
//   any other word (页码, 页数, 图片, 序号, …) -> kind 0, drawn nowhere
// 字体 "1" or empty keeps the font in force; 字号 empty is 9 points.
QList<NoticeLayoutRecord> elementsOf(const notices::printformats::PrintFormat& format,
                                     const QList<notices::printformats::PrintFormatItem>& items);

// A number as notices write single-precision figures: up to seven significant
// digits, a blank in place of the sign of a value that is not negative, a blank
// after it, no zero before the point of a value between -1 and 1 (0.5 -> " .5 ").
QString noticeNumber(const Decimal& v);

} // namespace ownerbilling
