// A data grid over one query of one table (QTableView on a table model): the rows are read when the
// grid opens; a read-only grid selects whole rows, an editable one lets the user correct cells in
// place. Corrections of a row are written back when the row is left (or on Post) with one UPDATE by
// `id` with bound values; a write that fails is reported through OnPostError and undone in the grid.
#pragma once

#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

#include "platform/controls.h"

class QTableView;

namespace morva {

class Database;
class DbGridModel;

struct TColumn {
  QString FieldName;
  QString Title;
  int Width = 80;
};

class TDBGrid : public TControl {
  Q_OBJECT
 public:
  explicit TDBGrid(QWidget* parent = nullptr, const QString& name = {});
  ~TDBGrid() override;

  void SetColumns(const std::vector<TColumn>& columns);
  // Whole-row selection without editing (true) or cells editable in place (false, the default).
  void SetReadOnly(bool on);

  // Runs the SELECT (bound parameters) over `table` and shows its rows; the rows must carry `id`.
  void Open(Database& db, const QString& table, const QString& select, const QVariantList& params = {});
  // Writes a pending correction, then forgets the rows.
  void Close();
  bool Active() const { return db_ != nullptr; }
  int RecordCount() const;
  // The current row, -1 when there is none.
  int RecNo() const;
  void SetRecNo(int row);
  QVariant Field(const QString& name) const;
  QVariant Cell(int row, const QString& name) const;
  // Deletes the current row from its table by `id` and drops it from the grid.
  void DeleteCurrent();
  // Writes the pending correction of the current row; false when it failed (and was undone).
  bool Post();
  // A correction typed into a cell, as the user does it (tests; the grid's editor uses the same path).
  bool SetCell(int row, const QString& name, const QVariant& value);

  // A click on a cell (after the row became current).
  TNotifyEvent OnCellClick;
  std::function<void(const QString& message)> OnPostError;
  QTableView* View() const { return view_; }
  // The column widths are the design size's: a grid shrunk to fit a small screen shrinks them alike,
  // so every column and its heading still show.
  void ScaleContent(double factor) override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void FontChanged() override;

 private:
  friend class DbGridModel;
  void RowChanged(int from, int to);
  void SetColumnWidths();
  QTableView* view_;
  DbGridModel* model_;
  Database* db_ = nullptr;
  QString table_;
  bool readOnly_ = false;
  int pendingRow_ = -1;
  double widthScale_ = 1;
};

}  // namespace morva
