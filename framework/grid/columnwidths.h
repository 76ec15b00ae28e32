#pragma once

class TKQDBGrid;

// Makes each column of `grid` as wide as its title and the values its field
// can hold (a long text field, or a computed one of no declared size, up to
// 30 characters), without reading the rows. The width the grid needs to show
// every column, with its row titles, frame and scroll bar.
int FitColumnWidths(TKQDBGrid &grid);

// FitColumnWidths, and the grid at least as wide as its columns (up to 1000
// pixels), so its window opens showing them all.
void FitColumnsToFields(TKQDBGrid &grid);
