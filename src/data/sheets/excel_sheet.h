/*
 * Describes exported workbooks: a sheet base class with empty hooks, a record of a sheet's names
 * and types, and the naming of the export files.
 */
#pragma once

#include <string>
#include <string_view>
#include <typeindex>

// How a tool that exports workbooks describes them. The game itself reads none.

class BaseExcelSheet {
 public:
  virtual ~BaseExcelSheet() = default;

  virtual void Init() {}
  virtual void InitDictionary() {}
};

struct ExcelSheetInfo {
  std::string SheetName;
  std::string SubDir;
  std::type_index ReflectDataType;
  std::type_index ReflectionSheetType;
};

struct ExcelConfig {
  static std::string GetExportFileName(std::string excelName, std::string_view sheetName) {
    return excelName.append("_").append(sheetName);
  }
  // The bundle is named like a sheet called "excel": "Items" gives "Items_excel", so a real sheet
  // of that name would share it.
  static std::string GetBundleName(std::string excelName) {
    return GetExportFileName(std::move(excelName), DefaultExcelAssetBundlePostFixName);
  }

  static inline std::string DefaultTopDir = "Excels/";
  static inline std::string DefaultExcelAssetBundlePostFixName = "excel";
};
