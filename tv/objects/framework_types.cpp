#include "tv/objects/framework_types.h"

#include <cstdint>

#include "tv/objects/collection.h"
#include "tv/objects/stream_registry.h"

namespace tv {

namespace {

struct NamedType {
  uint16_t number;
  const char* name;
};

// Numbers are grouped by kind: views 1-19, application 20-29, menus 30-39, dialog controls
// 40-59, file dialogs 60-69, collections from 100. Numbers left free are for the framework's
// later types (editors, help viewer), which their own units register.
constexpr NamedType kViewTypes[] = {
    {1, "TView"},           {2, "TFrame"},         {3, "TScrollBar"},    {4, "TScroller"},
    {5, "TListViewer"},     {6, "TGroup"},         {7, "TWindow"},       {8, "TBackground"},
    {9, "TDeskTop"},        {20, "TProgram"},      {21, "TApplication"}, {30, "TMenuView"},
    {31, "TMenuBar"},       {32, "TMenuBox"},      {33, "TMenuPopup"},   {34, "TStatusLine"},
    {40, "TDialog"},        {41, "TInputLine"},    {42, "TButton"},      {43, "TCluster"},
    {44, "TRadioButtons"},  {45, "TCheckBoxes"},   {46, "TListBox"},     {47, "TStaticText"},
    {48, "TLabel"},         {49, "THistory"},      {50, "TParamText"},   {51, "TSortedListBox"},
    {60, "TFileInputLine"}, {61, "TFileInfoPane"}, {62, "TFileList"},    {63, "TFileDialog"},
    {64, "TDirListBox"},    {65, "TChDirDialog"},
};

constexpr uint16_t kCollectionType = 100;

}  // namespace

bool RegisterFrameworkTypes() {
  bool allRegistered =
      RegisterType<TCollection>(kCollectionType, "TCollection", &TCollection::Load);
  for (const NamedType& type : kViewTypes) {
    allRegistered = RegisterType(type.number, type.name, nullptr) && allRegistered;
  }
  return allRegistered;
}

}  // namespace tv
