#pragma once

// The localizer's C interface. Its state is process-wide and for one thread at a time. Problems are
// not thrown: they are added to an error list, each text once.
extern "C" {

// Both reload the unit table and load a value dictionary from `dir`: "LANG/<lang>-val.txt" and
// "lang-val.text". They return 0 whatever happened.
int Init(const wchar_t* dir, const wchar_t* lang);
int Init0(const wchar_t* dir);

// Reloads the unit table and writes its text to phyval.txt: in C:\ on Windows, elsewhere in the
// current folder. Returns 0.
int ExportPhyVal();

// Merges a UTF-8 file into the dictionary named by its first word, and makes that the current one.
// Every further line is a key, blanks and a text; the first text of a key stays. Returns the number
// of messages in the error list, older ones included; -2 for a missing file; -1 for other failures.
int LoadDict(const wchar_t* dir, const wchar_t* file);

// Makes a loaded dictionary the current one and returns 0, or returns -1.
int UseLang(const wchar_t* id);

// The key's text in the current dictionary, or an empty one. Valid until the process ends.
const wchar_t* LANG(const wchar_t* key);

int GetErrsCount();
// Valid until ClearErrs. An index out of range gives the last message, or an empty text.
const wchar_t* GetErr(int i);
void ClearErrs();
}
