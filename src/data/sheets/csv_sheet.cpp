/*
 * Builds a sheet's index on the worker thread once its rows are loaded, and reports the outcome
 * through a callback.
 */
#include "data/sheets/csv_sheet.h"

#include "app/job_loader.h"
#include "engine/base/strings.h"

void BaseCSVSheet::ReportMissingIndex() const {
  // Config::BuyStepsSheet is logged as BuyStepsSheet; without a colon, npos + 1 is 0 and keeps
  // everything.
  const std::string name = TypeName(typeid(*this));
  Log::Error("Dictionary Is NOT Initialized In Conf {}", name.substr(name.rfind(':') + 1));
}

void BaseCSVSheet::SetUpAsync(std::shared_ptr<BaseCSVSheet> sheet, std::function<void(bool)> done) {
  // Shared by both jobs; stays false if indexing throws.
  auto ready = std::make_shared<bool>(false);
  const auto index = [sheet, ready] {
    try {
      sheet->InitDictionary();
      sheet->Init();
      *ready = true;
    } catch (const std::exception& error) {
      Log::Error("LoadCSVSheetInSOAsync Gen Dictionary Exception with:{0}", error.what());
    }
  };
  sheet->InitDataListAsync([=] { RunSheetJob(index, [=] { done(*ready); }); });
}

void RunSheetJob(std::function<void()> work, std::function<void()> done) {
  MultiThreadAsyncLoader::Instance()->StartWork(std::move(work), std::move(done));
}
