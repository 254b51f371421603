/*
 * Forwards the C functions to one process-wide set of text dictionaries, which also holds the
 * error list, and to the unit table and value dictionaries. The text dictionaries are created on
 * first use.
 */
#include "localizer/verbosk.h"

#include "localizer/dictionaries/text_dictionaries.h"
#include "localizer/dictionaries/value_dictionaries.h"
#include "localizer/units/unit_table.h"

namespace {

verbosk::TextDictionaries& texts() {
  static verbosk::TextDictionaries dictionaries;
  return dictionaries;
}

// Drops the results of both loads, so callers cannot learn of a failure from the return value.
int startUp(const wchar_t* dir, const std::wstring& valueDictionary) {
  verbosk::LoadUnitTable(/*write=*/false);
  verbosk::LoadValueDict(dir, valueDictionary);
  return 0;
}

}  // namespace

int Init(const wchar_t* dir, const wchar_t* lang) {
  // For "de" this gives "LANG/de-val.txt".
  return startUp(dir, L"LANG/" + std::wstring(lang) + L"-val.txt");
}

int Init0(const wchar_t* dir) { return startUp(dir, L"lang-val.text"); }

int ExportPhyVal() { return verbosk::LoadUnitTable(/*write=*/true); }

int LoadDict(const wchar_t* dir, const wchar_t* file) { return texts().load(dir, file); }

int UseLang(const wchar_t* id) { return texts().use(id); }

const wchar_t* LANG(const wchar_t* key) { return texts().lookUp(key); }

int GetErrsCount() { return texts().errors().count(); }

const wchar_t* GetErr(int i) { return texts().errors().at(i); }

void ClearErrs() { texts().errors().clear(); }
