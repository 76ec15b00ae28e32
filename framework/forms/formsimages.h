#pragma once

#include <QIcon>

// The shared pictures of the library's toolbars, action lists and menus, by
// index: 0 previous, 1 next, 4 open / edit, 5 exit, 6 search, 8 insert,
// 14 delete, 24 help, 33 refresh, 40 copy record, 41 OK, 43 cancel, 44 save,
// 54 calculator, 61 cancel filter, 77 function menu, 79 close, 88 cut,
// 89 copy, 90 paste. Other indexes give an empty icon.
namespace FormsImages {

enum Index {
    Previous = 0, Next = 1, Open = 4, Exit = 5, Search = 6, Insert = 8, Delete = 14,
    Help = 24, Refresh = 33, CopyRecord = 40, Ok = 41, Cancel = 43, Save = 44,
    Calculator = 54, CancelFilter = 61, FunctionMenu = 77, Close = 79,
    Cut = 88, Copy = 89, Paste = 90,
};

// The picture at an index; toolbars and menus draw it at their own size
// (32 x 32 in the big toolbars, 16 x 16 in menus and small toolbars).
QIcon big(int index);

} // namespace FormsImages
