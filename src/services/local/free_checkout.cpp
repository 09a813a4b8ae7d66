/*
 * Sells without charging: a sheet asks the player, and on a yes the receipt is made up here. Buy
 * looks the product up, fills the sheet and leaves a callback in Done; either button ends the
 * sheet, and the answer reaches the caller through LocalHost in a later frame. A refusal, an
 * unknown product and a sheet that cannot be shown all come back as nullopt.
 */
#include "data/sheet_accessors.h"
#include "data/text/translate_manager.h"
#include "engine/ports/ports.h"
#include "engine/scene/registry.h"
#include "engine/ui/text.h"
#include "services/clients.h"
#include "services/local/local_support.h"
#include "services/store/memberships.h"

namespace Services {
namespace {

using Torvik::Construct::ProductDateManager;
using Torvik::Construct::StoreInfo;

/// Asks whether to go through with a purchase.
class PaymentSheet : public Component {
 public:
  void Confirm() { End(true); }
  void OnCloseBtn() { End(false); }

  Ref<Text> Product;
  Ref<Text> Price;
  std::function<void(bool confirmed)> Done;

  REFLECT(PaymentSheet, (), Product, Price, Confirm, OnCloseBtn)

 private:
  void End(bool confirmed) {
    if (!Done) return;
    // Done is emptied here, so a second press stops at the check above. The queued work owns the
    // callback and does not touch the sheet, which is destroyed next.
    LocalHost::Later([done = std::exchange(Done, {}), confirmed] { done(confirmed); });
    Scene::Destroy(Object());
  }
};

REGISTER_COMPONENT(PaymentSheet);

class FreeCheckout final : public PurchaseClient {
 public:
  void Buy(const std::string& platform_id, Outcome outcome) override {
    const StoreInfo* product = ProductDateManager::Instance()->GetStoreInfoByRealId(platform_id);
    const SceneObject* dialog = product ? LocalHost::ShowDialog("PaymentSheet") : nullptr;
    if (!dialog) return LocalHost::Later([outcome] { outcome(std::nullopt); });

    auto* sheet = dialog->GetComponent<PaymentSheet>();
    sheet->Product->Value = NameOf(*product);
    sheet->Price->Value = PriceOf(platform_id).text;
    // The product stays a raw pointer until the player answers, so its row must stay in place
    // while the sheet is open.
    sheet->Done = [this, product, outcome](bool confirmed) {
      outcome(confirmed ? std::optional(Sell(*product)) : std::nullopt);
    };
  }

  LocalizedPrice PriceOf(const std::string& platform_id) const override {
    const auto* products = ProductDateManager::Instance();
    const StoreInfo* product = products->GetStoreInfoByRealId(platform_id);
    if (!product) return {};
    // A PriceUSD of 499 becomes 4.99 here.
    return {products->GetStoreProductPrice(product->ProductId), product->StoreConfig->PriceUSD / 100.0};
  }

 private:
  static std::string NameOf(const StoreInfo& product) {
    const std::string& name = product.StoreConfig->Name;
    if (!Membership::SoldAs(product.ProductId)) return name;
    auto* texts = MK_TranslateManager::Instance();
    return texts->SetParam(texts->Translate("PAYMENT_MEMBERSHIP"), "NAME", texts->Translate(name));
  }

  Receipt Sell(const StoreInfo& product) const {
    // The seed is padded to sixteen hex digits: 255 gives local-00000000000000ff.
    Receipt receipt{product.ProductIdChannel(), fmt::format("local-{:016x}", Ports::entropy->NextSeed()),
                    TimeUtility::UtcNow(), std::nullopt};
    const Membership* membership = Membership::SoldAs(product.ProductId);
    // A membership without a term keeps the empty expiry date, as does a product that is no
    // membership.
    if (membership && membership->term) receipt.expiry_date = receipt.purchase_date + *membership->term;
    journal_.Write("sell", {{"product", receipt.platform_id}, {"order", receipt.order_id}});
    return receipt;
  }

  Journal journal_{"purchases"};
};

}  // namespace

std::unique_ptr<PurchaseClient> MakeFreeCheckout() { return std::make_unique<FreeCheckout>(); }

}  // namespace Services
