/*
 * Lists, in one X-macro, each language-file key the program shows, as a name and its number, and
 * expands that list twice: into the LangKey enum and into a constant table of name-and-key pairs.
 * A new key is added by one line in RD_LANG_KEYS and then appears in both, so the enum and the
 * table cannot disagree.
 */
#pragma once

// Every key of [Language] in the language files that the program shows, by
// what its text says, in key order; each key has one name. Searching for a
// name finds every place that shows that text.
#define RD_LANG_KEYS(X)                  \
  X(ProgramName, 1000)                   \
  X(FieldRequired, 1004)                 \
  X(FieldValueTaken, 1005)               \
  X(RecordCount, 1006)                   \
  X(FieldTooLong, 1007)                  \
  X(FieldNotNumber, 1008)                \
  X(FieldNotLetters, 1009)               \
  X(FieldNotLettersOrDigits, 1010)       \
  X(FieldBreaksInputRule, 1011)          \
  X(QueryConditionCaption, 1012)         \
  X(QueryConditionIncomplete, 1013)      \
  X(AddButton, 1014)                     \
  X(ModifyButton, 1015)                  \
  X(DeleteButton, 1016)                  \
  X(QueryButton, 1017)                   \
  X(PrintButton, 1018)                   \
  X(CloseButton, 1019)                   \
  X(RefreshButton, 1020)                 \
  X(AddCaption, 1021)                    \
  X(ModifyCaption, 1022)                 \
  X(ConfirmDelete, 1023)                 \
  X(QueryCaption, 1024)                  \
  X(PrintPreviewCaption, 1025)           \
  X(SelectCaption, 1026)                 \
  X(ViewButton, 1029)                    \
  X(ViewCaption, 1030)                   \
  X(DatabaseNotOpened, 1031)             \
  X(WrongUserOrPassword, 1032)           \
  X(LoginNameMissing, 1033)              \
  X(LoginCaption, 1034)                  \
  X(LoginNameLabel, 1035)                \
  X(LoginPasswordLabel, 1036)            \
  X(OkButton, 1038)                      \
  X(CancelButton, 1039)                  \
  X(LoggedInUserPanel, 1040)             \
  X(OldPasswordWrong, 1041)              \
  X(NewPasswordsDiffer, 1042)            \
  X(HelpMenu, 1043)                      \
  X(HelpContentsMenu, 1044)              \
  X(HelpSupportMenu, 1045)               \
  X(HelpFeedbackMenu, 1047)              \
  X(HelpAboutMenu, 1048)                 \
  X(HelpUpdatesMenu, 1049)               \
  X(PrivilegesSaved, 1050)               \
  X(UserIdField, 1051)                   \
  X(UserNameField, 1052)                 \
  X(UserPasswordField, 1053)             \
  X(UserEnabledField, 1054)              \
  X(UserAdministratorField, 1055)        \
  X(SaveButton, 1056)                    \
  X(SaveAndAddButton, 1057)              \
  X(UserNameMissing, 1058)               \
  X(SelectAllButton, 1059)               \
  X(DeselectAllButton, 1060)             \
  X(InvertSelectionButton, 1061)         \
  X(SavePrivilegesButton, 1062)          \
  X(AdministratorHoldsAll, 1063)         \
  X(ConnectCaption, 1064)                \
  X(ServerNameLabel, 1065)               \
  X(ServerUserIdLabel, 1066)             \
  X(ServerPasswordLabel, 1067)           \
  X(DatabaseNameLabel, 1068)             \
  X(TableNamePrompt, 1069)               \
  X(TableNameMissing, 1070)              \
  X(ConfirmReplaceTable, 1071)           \
  X(TableCreated, 1072)                  \
  X(TableNotCreated, 1073)               \
  X(SelectStatementFailed, 1074)         \
  X(AboutVersionLabel, 1086)             \
  X(AboutHomePageLabel, 1087)            \
  X(AboutSalesLabel, 1088)               \
  X(ReportHeading, 1089)                 \
  X(OldPasswordLabel, 1090)              \
  X(NewPasswordLabel, 1091)              \
  X(ConfirmPasswordLabel, 1092)          \
  X(AboutSupportLabel, 1097)             \
  X(FieldNotEmail, 1098)                 \
  X(AutomaticItemFixed, 1099)            \
  X(BackupWithoutFileName, 1100)         \
  X(BackupDone, 1101)                    \
  X(DatabaseFileNotCopied, 1102)         \
  X(ConfirmReplaceFile, 1103)            \
  X(BackupFileMissing, 1104)             \
  X(RestoreDone, 1105)                   \
  X(RestoreCopyFailed, 1106)             \
  X(MasterDatabaseUnreachable, 1107)     \
  X(ConfirmRestore, 1108)                \
  X(ConfirmCreateDatabase, 1109)         \
  X(DatabaseExists, 1110)                \
  X(DatabaseCreated, 1111)               \
  X(LoginPrompt, 1113)                   \
  X(CreateDatabaseButton, 1114)          \
  X(DetailsFrame, 1115)                  \
  X(SelectBillCaption, 1116)             \
  X(PrivilegeAutomaticField, 1117)       \
  X(PrivilegeNameField, 1118)            \
  X(PrivilegeDescriptionField, 1119)     \
  X(PrivilegeModeField, 1120)            \
  X(PrivilegeKindField, 1121)            \
  X(PageOrientation, 1122)               \
  X(PrinterDefaultOrientation, 1123)     \
  X(PortraitOrientation, 1124)           \
  X(LandscapeOrientation, 1125)          \
  X(RecordSourceUndefined, 1200)         \
  X(RowsWithoutNumberKept, 1201)         \
  X(DeleteRelationInvalid, 1202)         \
  X(DeleteMasterFieldMissing, 1203)      \
  X(ButtonFunctionInvalid, 1204)         \
  X(ToolbarFunctionMissing, 1205)        \
  X(TagFunctionMissing, 1206)            \
  X(BillNumberUnavailable, 1207)         \
  X(NoConnection, 1208)                  \
  X(RecordWithoutNumber, 1211)           \
  X(RecordSourceWithoutFields, 1212)     \
  X(RowToModifyGone, 1213)               \
  X(RowNotAdded, 1214)                   \
  X(RelationUnlinked, 1215)              \
  X(RecordGone, 1216)                    \
  X(SettingsNotSaved, 1217)              \
  X(UserNameTaken, 1218)                 \
  X(BillQueryColumnMissing, 1219)        \
  X(BillMappingWithoutEquals, 1220)      \
  X(BillQueriesIncomplete, 1221)         \
  X(BillToCopyMissing, 1222)             \
  X(BillCopyWithoutDetailList, 1223)     \
  X(BillCopyNotTaken, 1224)              \
  X(BillValueRefused, 1225)              \
  X(CellNotNumber, 1230)                 \
  X(BadTableOrColumnName, 1240)          \
  X(BadColumnType, 1241)                 \
  X(VarcharWithoutLength, 1242)          \
  X(BadColumnDefault, 1243)              \
  X(EmptyKeyColumn, 1244)                \
  X(BadAutoNumberColumn, 1245)           \
  X(ReservedName, 1246)                  \
  X(SystemTableName, 1247)               \
  X(BadServerAutoNumberColumn, 1248)     \
  X(ConfirmReplaceRecordSource, 1250)    \
  X(FieldRowMissing, 1251)               \
  X(FieldRowsNotMade, 1252)              \
  X(ModuleIdMissing, 1260)               \
  X(ModuleParentCycle, 1261)             \
  X(ModuleIdTaken, 1262)                 \
  X(LineBreakInValue, 1270)              \
  X(NulCharacter, 1271)                  \
  X(LanguageFileUnreadable, 1272)        \
  X(SystemTableMissing, 1273)            \
  X(SystemColumnMissing, 1274)           \
  X(DatabaseBusy, 1275)                  \
  X(ListReread, 1276)                    \
  X(DatabaseDamaged, 1277)               \
  X(RecordSourceUnreadable, 1278)        \
  X(LanguageFileIncomplete, 1279)        \
  X(SystemTableKept, 1285)               \
  X(RelationNotTwoColumns, 1286)         \
  X(ReadStopped, 1290)                   \
  X(ValueUnreadable, 1291)               \
  X(DatabaseReadOnly, 1292)              \
  X(DatabaseDiskFull, 1293)              \
  X(BackupNotWritten, 1294)              \
  X(AddressNotOpened, 1295)              \
  X(RecordsGoneNothingDeleted, 1296)     \
  X(RecordGoneNothingOpened, 1297)       \
  X(ListKeepsChanging, 1298)             \
  X(RelationColumnMissing, 1300)         \
  X(DiskFullReason, 1301)                \
  X(NotPermittedReason, 1302)            \
  X(PathMissingReason, 1303)             \
  X(ClickedRecordGone, 1304)             \
  X(CurrentRecordGone, 1305)             \
  X(KeylessRowsUnselected, 1306)         \
  X(DeleteProgress, 1307)                \
  X(UnreadWindowNotSaved, 1308)          \
  X(StatementFailed, 1309)               \
  X(PageSizeRefused, 1310)               \
  X(RecordGoneNothingDeleted, 1311)

namespace rd {

// A key of [Language], made only by the catalogue's names: a bare number
// is no key.
#define RD_LANG_KEY_CONSTANT(name, key) name = key,
// Each X(name, key) becomes "name = key,", so that for example LangKey::FieldRequired equals 1004;
// the comma after the last one is allowed in an enum. A name written twice fails to compile.
// Numbers need not be consecutive: a gap such as 1026 to 1029 is only a key the program does not
// show. Because this is an enum class over int, a bare 1004 never converts to LangKey, so a
// function taking a LangKey only takes a catalogue name; LangKeyNumber is the one way back to the
// number.
enum class LangKey : int { RD_LANG_KEYS(RD_LANG_KEY_CONSTANT) };
#undef RD_LANG_KEY_CONSTANT

// The key as the language file writes it.
constexpr int LangKeyNumber(LangKey key) { return static_cast<int>(key); }

// The catalogue as a list, for checking it against the language file.
struct LangKeyEntry {
  // The catalogue name as text, made by the stringizing below. It points to a string literal, so
  // it lives as long as the program.
  const char* name;
  // The key itself, whose number LangKeyNumber gives.
  LangKey key;
};
// #name turns the macro argument into text, so X(ProgramName, 1000) becomes {"ProgramName",
// LangKey::ProgramName}. The number argument is not used here; it comes through the enum, so the
// table cannot hold a number different from the enum's.
#define RD_LANG_KEY_ENTRY(name, key) LangKeyEntry{#name, LangKey::name},
// Expanding the same list gives one entry per X line, in the catalogue's order, so the i-th entry
// is the i-th line of RD_LANG_KEYS and std::size gives the count. Being inline constexpr, it is
// one array shared by every file that includes this header, built at compile time.
inline constexpr LangKeyEntry LangKeyEntries[] = {RD_LANG_KEYS(RD_LANG_KEY_ENTRY)};
#undef RD_LANG_KEY_ENTRY

}  // namespace rd
