/*
 * Keeps an editor's field list and the assignment lists compiled for it as caches in mutable
 * members. Fields rebuilds the list only when the tags differ, and drops every compiled list with
 * it; FindField and Compiled go through Fields first, so each sees the current fields.
 */
#include "expressions/EditorFields.h"

#include "expressions/CompiledAssignments.h"

namespace rd {

EditorFields::~EditorFields() = default;

const std::vector<FieldDef>& EditorFields::Fields() const {
  const std::optional<quint64> revision = LabelsRevision();
  // A known revision that matches skips every tag read; with no revision the tags are compared one
  // by one below.
  if (revision && revision == tagsRevision_) return fields_;
  tagsRevision_ = revision;
  // Label 0 is the template, so 3 labels give fields 1 and 2, and no labels gives 0 rather than
  // -1.
  const int count = std::max(0, LabelCount() - 1);
  bool same = tags_.size() == count;
  for (int i = 0; same && i < count; ++i) same = tags_[i] == LabelTag(i + 1);
  if (!same) {
    tags_.clear();
    fields_.clear();
    compiled_.clear();
    lastCompiled_.reset();
    for (int i = 1; i <= count; ++i) {
      tags_ << LabelTag(i);
      fields_.push_back(FieldDef::FromTag(i, tags_.back()));
    }
  }
  return fields_;
}

const FieldDef* EditorFields::FindField(const QString& name) const {
  for (const FieldDef& field : Fields())
    if (field.Field().compare(name, Qt::CaseInsensitive) == 0) return &field;
  return nullptr;
}

std::shared_ptr<const CompiledAssignments> EditorFields::Compiled(const QString& assignments) const {
  // Called first so that a tag change clears compiled_ and lastCompiled_ before either is looked
  // at.
  const std::vector<FieldDef>& fields = Fields();
  if (lastCompiled_ && lastAssignments_ == assignments) return lastCompiled_;
  auto it = compiled_.constFind(assignments);
  if (it == compiled_.constEnd()) {
    // Past 256 lists the whole cache is emptied rather than trimmed; pointers already handed out
    // keep their lists alive.
    if (compiled_.size() > 256) compiled_.clear();
    it = compiled_.insert(assignments, std::make_shared<const CompiledAssignments>(
                                           CompiledAssignments::Compile(assignments, fields)));
  }
  lastAssignments_ = assignments;
  lastCompiled_ = it.value();
  return lastCompiled_;
}

}  // namespace rd
