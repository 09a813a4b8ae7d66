#include "puzzle/view/board/block_view.h"

#include "puzzle/core/nodes/node_factory.h"
#include "puzzle/elements/layer.h"
#include "puzzle/elements/layer_factory.h"
#include "puzzle/view/view_support.h"

using namespace puzzle_view;

REGISTER_COMPONENT(MK_GamePuzzleBlock);

MK_GamePuzzleNode* MK_GamePuzzleBlock::CreateGameNode(MK_PuzzleNodeInstance* node, const MK_NodeKey* key) {
  const std::string name = MK_NodeFactory::LoadNode(key->Prop);
  auto* const view = ComponentOf<MK_GamePuzzleNode>(CreateGameNodeInternal(name));
  if (!view) {
    Log::Error("No pool of this level has the node view '{}'", name);
    return nullptr;
  }
  node->BindSceneNode(view);
  view->BindNodeInstance(node);
  view->Object()->SetParent(Object());
  view->Reset();

  for (const MK_PopableElementConfig& config : key->nodePopables) {
    MK_NodePuzzleState* const layer = PopableStatusFactory::CreatePopable(config, node);
    if (!layer) continue;
    node->PuzzleStatuses.Add(layer);
    layer->InitGameState(PopableStatusFactory::CreateGamePopable(config.Type, NodeValue::None), node, 0);
  }
  return view;
}

SceneObject* MK_GamePuzzleBlock::CreateGameNodeInternal(const std::string& name) {
  return MK_GameMain::Instance()->LoadObject(name);
}

void MK_GamePuzzleBlock::DoReset() {
  mReseted = true;
  const FastVector2Int coord = BlockInstance->Coord;
  Shadow->SetEnabled(BlockInstance->IsSceneBlock() && ShouldEnabledShadow(coord.x, coord.y));
}

void MK_GamePuzzleBlock::OnUpdate() {
  if (!mReseted && BlockInstance) DoReset();
}
