#include "puzzle/view/board/block_outline.h"

#include "puzzle/view/view_support.h"

namespace {

// A cell's corners, anticlockwise, and the way from each to the next.
constexpr std::array sVertexPs{PuzzleDir::DownLeft, PuzzleDir::DownRight, PuzzleDir::UpRight,
                               PuzzleDir::UpLeft};
const std::array<FastVector2Int, 4> sVertexCircleDir{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
constexpr std::array sPathDir{PuzzleDir::Right, PuzzleDir::Up, PuzzleDir::Left, PuzzleDir::Down};

}  // namespace

MK_BlockOutline::MK_BlockOutline(const BlockList& blocks) {
  const Links links = SetupPath(SetupOutline(blocks));
  InitCornerIndex(blocks);
  PreparePath(links);
}

int MK_BlockOutline::CoordToIndex(FastVector2Int corner, const MK_PuzzleBoard* board) {
  return (board->Width + 1) * corner.y + corner.x;
}

std::vector<MK_BlockOutline::Edge> MK_BlockOutline::SetupOutline(const BlockList& blocks) {
  std::vector<Edge> edges;
  for (const MK_PuzzleBlockInstance* block : blocks) SetupEdge(block, edges);
  return edges;
}

void MK_BlockOutline::SetupEdge(const MK_PuzzleBlockInstance* block, std::vector<Edge>& edges) {
  const SceneObject* const cell = block->SceneBlock->Object();
  const Vec2 half = cell->Size() * Vec2(cell->LocalScale()) / 2.f;
  std::array<int, 4> corners{};
  for (size_t i = 0; i < corners.size(); ++i) {
    corners[i] = CoordToIndex(block->Coord + sVertexCircleDir[i], block->ParentBoard);
    const FastVector2Int way = MK_PuzzleDirUtility::ToOffset(sVertexPs[i]);
    _vertexPosDic.try_emplace(corners[i], cell->LocalPosition() + Vec3(half * Vec2(way.x, way.y), 0));
  }
  for (size_t i = 0; i < corners.size(); ++i) {
    // An edge that two cells share lies inside the ring.
    const Edge edge{corners[i], corners[(i + 1) % corners.size()], sPathDir[i]};
    if (std::erase(edges, edge) == 0) edges.push_back(edge);
  }
}

MK_BlockOutline::Links MK_BlockOutline::SetupPath(const std::vector<Edge>& edges) {
  Links links;
  for (const Edge& edge : edges) {
    links[edge.p1][edge.Dir] = edge.p2;
    links[edge.p2][MK_PuzzleDirUtility::GetOppositeDir(edge.Dir)] = edge.p1;
  }
  return links;
}

void MK_BlockOutline::InitCornerIndex(const BlockList& blocks) {
  if (blocks.empty()) return Log::Warning("corner init wrong, forDebug = 0");
  const auto outermost = [&](int right, int up) {
    const MK_PuzzleBlockInstance* const block =
        std::ranges::max(blocks, {}, [&](const MK_PuzzleBlockInstance* b) {
          return std::pair(right ? b->Coord.x : -b->Coord.x, up ? b->Coord.y : -b->Coord.y);
        });
    return CoordToIndex(block->Coord + FastVector2Int(right, up), block->ParentBoard);
  };
  UpRight = outermost(1, 1);
  DownRight = outermost(1, 0);
  UpLeft = outermost(0, 1);
  DownLeft = outermost(0, 0);
}

void MK_BlockOutline::PreparePath(const Links& links) {
  const auto start = links.find(UpLeft);
  if (start == links.end() || !start->second.contains(PuzzleDir::Right)) return;

  _path.push_back(UpLeft);
  for (std::optional corner = start->second.at(PuzzleDir::Right); corner != UpLeft;
       corner = NextCorner(links, *corner)) {
    if (!corner) {
      _path.clear();
      return Log::Warning("错误的消除提示序列");
    }
    _path.push_back(*corner);
  }
}

std::optional<int> MK_BlockOutline::NextCorner(const Links& links, int corner) const {
  const auto& ways = links.at(corner);
  for (const PuzzleDir dir : {PuzzleDir::Down, PuzzleDir::Right, PuzzleDir::Up, PuzzleDir::Left}) {
    const auto way = ways.find(dir);
    if (way == ways.end()) continue;
    if (way->second == UpLeft || std::ranges::count(_path, way->second) == 0) return way->second;
  }
  return std::nullopt;
}

std::optional<std::vector<Vec3>> MK_BlockOutline::GetPath(int start, int end, bool clockwise) const {
  const auto first = std::ranges::find(_path, start);
  if (first == _path.end() || std::ranges::count(_path, end) == 0) return std::nullopt;

  const size_t step = clockwise ? 1 : _path.size() - 1;
  size_t at = first - _path.begin();
  std::vector<Vec3> positions{_vertexPosDic.at(start)};
  do {
    at = (at + step) % _path.size();
    positions.push_back(_vertexPosDic.at(_path[at]));
  } while (_path[at] != end);
  return positions;
}
