/*
 * Writes a master record and its detail rows from SQL templates read out of two record sources.
 * LoadTemplates keeps the master's insert or update text and the detail's insert and delete texts.
 * Write then runs the master statement, in modify mode the delete of the stored detail rows, and
 * one insert per grid row, stopping at the first failure. One error text passes through every
 * step, and failed fills it from the connection only when a step left it empty.
 */
#include "masterdetail/MasterDetailSave.h"

#include "browse/RecordSource.h"

#include "core/LangKeys.h"
#include "core/modCommon.h"
#include "core/Globals.h"
#include "core/modDatabase.h"
#include "core/TemplateStatement.h"
#include "expressions/EditorFields.h"
#include "platform/db/QueryResult.h"
#include "platform/db/Recordset.h"

namespace rd {

namespace {
// *error is set only for a source without field rows; b is optional.
bool readTemplates(const QString& rsName, const char* first, const char* second, QString* a,
                   QString* b, QString* error) {
  Recordset rs;
  // A failed open gives false without setting *error.
  if (!RecordSource::OpenFieldRows(rsName, rs))
    return false;
  if (rs.Eof()) {
    *error = ReplaceParams(GetLangString(LangKey::RecordSourceWithoutFields), {rsName});
    return false;
  }
  *a = NullToStr(rs.Value(QLatin1String(first)));
  if (b) *b = NullToStr(rs.Value(QLatin1String(second)));
  return true;
}
}  // namespace

bool MasterDetailSave::LoadTemplates(const QString& rsName, const QString& rsName2, int editMode,
                                     QString* error) {
  error->clear();
  // editMode 0 reads the master's InsertSQL, any other mode its UpdateSQL. The detail templates
  // are read only when the master read succeeded.
  return readTemplates(rsName, editMode != 0 ? "UpdateSQL" : "InsertSQL", nullptr, &master_,
                       nullptr, error) &&
         readTemplates(rsName2, "InsertSQL", "DeleteSQL", &detailInsert_, &detailDelete_, error);
}

bool MasterDetailSave::run(const QString& sql, QString* error, int* rowsAffected) {
  // True on success; otherwise failed supplies the error and false.
  return ExecuteSQL(sql, error, rowsAffected) || failed(error);
}

bool MasterDetailSave::failed(QString* error) {
  if (error && error->isEmpty()) *error = DbConnection ? DbConnection->LastError() : QString();
  return false;
}

bool MasterDetailSave::readNewId(QString* id, QString* error) {
  QueryResult result;
  const QString sql = DbConnection->IsSqlite() ? QStringLiteral("select last_insert_rowid()")
                                               : QStringLiteral("select @@IDENTITY");
  // A query that gives no row counts as a failure too.
  if (!DbConnection->Query(sql, &result) || result.rowCount() == 0) {
    *error = DbConnection->LastError();
    return false;
  }
  *id = result.Text(0, 0);
  return true;
}

bool MasterDetailSave::Write(const SqlTemplate::Values& master, int editMode, Link link,
                             const EditorFields& rows, QString* error) {
  if (!DbConnection) return false;
  // Starting at -1 means only a reported count of exactly 0 marks the stored master as gone.
  int changed = -1;
  if (!run(SqlTemplate::Fill(master_, master), error, &changed)) return false;
  if (editMode != 0 && changed == 0) {
    *error = GetLangString(LangKey::RecordGone);
    return false;
  }
  // A new master linked by its ID gets the database's ID in link.value, read right after the
  // master insert.
  if (editMode == 0 && link.masterField.compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0 &&
      !readNewId(&link.value, error))
    return false;
  // Stored rows are deleted by storedValue, the value they carry, which may differ from the new
  // value when the relation field was edited.
  if (editMode != 0 &&
      !run(SqlTemplate::Fill(detailDelete_, {{link.detailField, link.storedValue}}), error))
    return false;

  // The relation value comes first, so that it wins over a grid column of
  // the same name.
  QStringList names{link.detailField};
  // Grid column 0 is skipped; the keys of columns 1 and up name the statement's parameters.
  for (int i = 1; i < rows.GridCols(); ++i) names << rows.GridColKey(i);
  TemplateStatement insert(detailInsert_, names);
  QStringList values;
  values.reserve(names.size());
  const int count = rows.GridRows();
  // Row 0 is the heading, so with GridRows 4, rows 1, 2 and 3 each become one insert.
  for (int j = 1; j < count; ++j) {
    values.clear();
    values << link.value;
    for (int i = 1; i < rows.GridCols(); ++i) values << rows.GridTextMatrix(j, i);
    // failed keeps any error the insert already set.
    if (!insert.Run(values, error)) return failed(error);
  }
  return true;
}

}  // namespace rd
