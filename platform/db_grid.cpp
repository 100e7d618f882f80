/*
 * Keeps every row of one query as plain values in a table model and shows a chosen subset of its
 * columns, matched to the query's columns by case-insensitive field name. Edits from the view
 * reach SetCell through setData. SetCell keeps at most one pending row, along with a copy of that
 * row as it was read. Post writes that row with one UPDATE by id, covering only the columns that
 * differ from the copy. It runs when another row is edited, when the current row moves off the
 * pending one, and on Open and Close. A failed write puts the copy back and hands the message to
 * OnPostError.
 */
#include "platform/db_grid.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>
#include <cmath>

#include "platform/database.h"
#include "platform/dispatch.h"

namespace morva {

// Holds the query result in query column order (rows, columns). The displayed columns (shown) are
// resolved to query columns by name on every access, so the two lists need not line up.
class DbGridModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit DbGridModel(TDBGrid* grid) : grid_(grid) {}

  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(rows.size()); }
  int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(shown.size()); }

  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    // A shown column whose field the query did not return displays as empty rather than failing.
    const int c = FieldIndex(shown[size_t(index.column())].FieldName);
    if (c < 0) return {};
    return rows[size_t(index.row())][c];
  }

  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Horizontal) return shown[size_t(section)].Title;
    return {};
  }

  Qt::ItemFlags flags(const QModelIndex& index) const override {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // The grid's readOnly_ flag is read on every call, so SetReadOnly takes effect without
    // resetting the model.
    if (!grid_->readOnly_) f |= Qt::ItemIsEditable;
    return f;
  }

  bool setData(const QModelIndex& index, const QVariant& value, int role) override {
    if (role != Qt::EditRole || !index.isValid()) return false;
    return grid_->SetCell(index.row(), shown[size_t(index.column())].FieldName, value);
  }

  // The match is case-insensitive and the first match wins; -1 means the query has no such column.
  int FieldIndex(const QString& name) const {
    for (int i = 0; i < columns.size(); ++i) {
      if (columns[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
  }

  void SetShown(const std::vector<TColumn>& columns) {
    beginResetModel();
    shown = columns;
    endResetModel();
  }
  void RemoveRow(int row) {
    beginRemoveRows({}, row, row);
    rows.erase(rows.begin() + row);
    endRemoveRows();
  }
  void Changed(int row, int first, int last) { emit dataChanged(index(row, first), index(row, last)); }

  void Reset(std::vector<QVariantList> newRows, QStringList newColumns) {
    beginResetModel();
    rows = std::move(newRows);
    columns = std::move(newColumns);
    stored.clear();
    endResetModel();
  }

  TDBGrid* grid_;
  std::vector<TColumn> shown;
  QStringList columns;
  std::vector<QVariantList> rows;
  QVariantList stored;  // the pending row as it was read, while a correction waits
};

TDBGrid::TDBGrid(QWidget* parent, const QString& name)
    : TControl(parent, name), view_(new QTableView(this)), model_(new DbGridModel(this)) {
  // Parenting the model to the view destroys it together with the view, which is itself a child of
  // the grid.
  model_->setParent(view_);
  view_->setModel(model_);
  view_->setGeometry(rect());
  view_->setAccessibleName(name);
  view_->verticalHeader()->setDefaultSectionSize(22);
  view_->horizontalHeader()->setStretchLastSection(true);
  view_->verticalHeader()->setFixedWidth(14);
  setFocusProxy(view_);
  QObject::connect(view_->selectionModel(), &QItemSelectionModel::currentRowChanged, view_,
                   [this](const QModelIndex& now, const QModelIndex& before) {
                     RowChanged(before.isValid() ? before.row() : -1, now.isValid() ? now.row() : -1);
                   });
  QObject::connect(view_, &QTableView::clicked, view_, [this] {
    if (OnCellClick) GuardedCall(OnCellClick);
  });
}

TDBGrid::~TDBGrid() = default;

void TDBGrid::SetColumns(const std::vector<TColumn>& columns) {
  model_->SetShown(columns);
  SetColumnWidths();
}

void TDBGrid::SetColumnWidths() {
  for (int i = 0; i < int(model_->shown.size()); ++i) {
    // The widths come from the design size: a Width of 80 at factor 0.7 gives lround(56.0) = 56
    // pixels.
    view_->setColumnWidth(i, int(std::lround(model_->shown[size_t(i)].Width * widthScale_)));
  }
}

void TDBGrid::ScaleContent(double factor) {
  widthScale_ = factor;
  SetColumnWidths();
}

void TDBGrid::SetReadOnly(bool on) {
  readOnly_ = on;
  view_->setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
  view_->setEditTriggers(on ? QAbstractItemView::NoEditTriggers
                            : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                  QAbstractItemView::AnyKeyPressed);
}

void TDBGrid::Open(Database& db, const QString& table, const QString& select, const QVariantList& params) {
  // A pending correction is written first, because pendingRow_ and the stored copy index the rows
  // about to be replaced.
  if (Active()) Post();
  QStringList columns;
  auto rows = db.Query(select, params, &columns);
  db_ = &db;
  table_ = table;
  pendingRow_ = -1;
  model_->Reset(std::move(rows), std::move(columns));
  SetColumnWidths();
  // An empty result leaves no current row, so RecNo returns -1.
  if (model_->rowCount() > 0) SetRecNo(0);
}

void TDBGrid::Close() {
  if (Active()) Post();
  db_ = nullptr;
  model_->Reset({}, {});
}

int TDBGrid::RecordCount() const { return model_->rowCount(); }

int TDBGrid::RecNo() const {
  const QModelIndex current = view_->currentIndex();
  return current.isValid() ? current.row() : -1;
}

void TDBGrid::SetRecNo(int row) {
  if (row < 0 || row >= RecordCount()) return;
  // Keeps the current column; with no current index column() is -1, so the first column is used.
  view_->setCurrentIndex(model_->index(row, std::max(0, view_->currentIndex().column())));
}

QVariant TDBGrid::Cell(int row, const QString& name) const {
  const int c = model_->FieldIndex(name);
  if (row < 0 || row >= RecordCount() || c < 0) return {};
  return model_->rows[size_t(row)][c];
}

QVariant TDBGrid::Field(const QString& name) const { return Cell(RecNo(), name); }

void TDBGrid::DeleteCurrent() {
  const int row = RecNo();
  if (!db_ || row < 0) return;
  // If Exec throws, the exception leaves before the row is dropped, so the grid still shows the
  // row.
  db_->Exec(QStringLiteral("delete from \"%1\" where id=?1").arg(table_), {Cell(row, QStringLiteral("id"))});
  if (pendingRow_ == row) pendingRow_ = -1;
  model_->RemoveRow(row);
}

bool TDBGrid::SetCell(int row, const QString& name, const QVariant& value) {
  const int c = model_->FieldIndex(name);
  if (readOnly_ || !db_ || row < 0 || row >= RecordCount() || c < 0) return false;
  // The id column is refused because Post addresses the row by it and never writes it.
  if (name.compare(QStringLiteral("id"), Qt::CaseInsensitive) == 0) return false;
  // The copy is taken only on the first correction of a row, so it keeps the values as read, not
  // those after earlier corrections.
  if (pendingRow_ != row) {
    if (pendingRow_ >= 0) Post();
    pendingRow_ = row;
    model_->stored = model_->rows[size_t(row)];
  }
  model_->rows[size_t(row)][c] = value;
  const int shownColumn = [&] {
    for (int i = 0; i < int(model_->shown.size()); ++i)
      if (model_->shown[size_t(i)].FieldName.compare(name, Qt::CaseInsensitive) == 0) return i;
    // A field that is not shown repaints column 0.
    return 0;
  }();
  model_->Changed(row, shownColumn, shownColumn);
  return true;
}

bool TDBGrid::Post() {
  if (pendingRow_ < 0 || !db_) return true;
  const int row = pendingRow_;
  // The pending mark is cleared before writing, so a failed write is not retried by a later Post.
  pendingRow_ = -1;
  QVariantList& values = model_->rows[size_t(row)];
  QStringList sets;
  QVariantList params;
  for (int i = 0; i < model_->columns.size(); ++i) {
    if (model_->columns[i].compare(QStringLiteral("id"), Qt::CaseInsensitive) == 0) continue;
    // Only columns that differ from the copy are set. With columns id, name, score and only score
    // changed, this gives: update "t" set "score"=?1 where id=?2, with params [score, id].
    if (values[i] == model_->stored[i]) continue;
    params.append(values[i]);
    sets.append(QStringLiteral("\"%1\"=?%2").arg(model_->columns[i]).arg(params.size()));
  }
  // A row edited back to its read values sends no statement and counts as posted.
  if (sets.isEmpty()) return true;
  params.append(Cell(row, QStringLiteral("id")));
  try {
    db_->Exec(QStringLiteral("update \"%1\" set %2 where id=?%3").arg(table_, sets.join(','), QString::number(params.size())),
              params);
    return true;
  } catch (const std::exception& e) {
    // On failure the row is restored from the copy and repainted across all its shown columns.
    values = model_->stored;
    model_->Changed(row, 0, model_->columnCount() - 1);
    if (OnPostError) OnPostError(QString::fromStdString(e.what()));
    return false;
  }
}

void TDBGrid::RowChanged(int from, int to) {
  // Posts only when the current row leaves the pending one; moving within the same row keeps the
  // correction pending.
  if (from >= 0 && from == pendingRow_ && to != from) GuardedCall([this] { Post(); });
}

void TDBGrid::resizeEvent(QResizeEvent* e) {
  TControl::resizeEvent(e);
  // The view always covers the whole grid widget.
  view_->setGeometry(rect());
}

void TDBGrid::FontChanged() { view_->setFont(font()); }

}  // namespace morva

#include "db_grid.moc"
