#pragma once
// The management-office screen's list (Grid6): its columns, the id hidden at the end.
// The screen keeps the offices it listed, one per row; the cells are shown only.
namespace reference::officescreen {

enum Column { No = 0, Code, Name, Address, Department, Head, Tel, RepairTel, Fax, Phone1, Phone2, Id, Count };

} // namespace reference::officescreen
