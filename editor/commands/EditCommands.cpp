#include "editor/commands/EditCommands.h"

#include <memory>
#include <utility>
#include <vector>

#include "editor/ProgramObjects.h"
#include "editor/TALVEX42App.h"
#include "editor/TALVEX42View.h"
#include "editor/views/DocumentChange.h"
#include "framework/Menu.h"
#include "framework/WinApp.h"
#include "model/blocks/CurveBlock.h"
#include "model/blocks/GroupBlock.h"
#include "model/document/TALVEX42Doc.h"
#include "model/settings/AppProfile.h"
#include "model/settings/SettingNames.h"
#include "model/undo/UndoAddBlocksRecord.h"
#include "model/undo/UndoGroupRecord.h"
#include "model/undo/UndoInsertRecord.h"
#include "model/undo/UndoRemoveBlocksRecord.h"
#include "model/undo/UndoTransformRecord.h"
#include "resources/Resource.h"

namespace {

const UINT kDeleteCommand = 57632;
// Converted blocks pass every colour filter.
const DWORD kEveryColour = 0xFFFFFFFF;
const DWORD kMergeMask = 0xFFFF;

}  // namespace

CEditCommands::CEditCommands(CTALVEX42View* view) : CViewCommandBase(view), m_arrange(view) {}

bool CEditCommands::Handles(UINT id) {
  switch (id) {
    case kDeleteCommand:
    case ID_EDIT_GROUP:
    case ID_EDIT_UNGROUP:
    case ID_CURVE_COMBINE:
    case ID_CURVE_CONVERT:
    case ID_CONTOUR_COMBINE:
    case ID_CONTOUR_SPLIT:
    case ID_EDIT_SOLID:
    case ID_TEXT_AUTO_FILL:
      return true;
    default:
      return CArrangeCommands::Handles(id);
  }
}

bool CEditCommands::Run(UINT id) {
  if (CArrangeCommands::Handles(id)) return m_arrange.Run(id);
  switch (id) {
    case kDeleteCommand:
      Delete();
      return true;
    case ID_EDIT_GROUP:
      GroupSelection();
      return true;
    case ID_EDIT_UNGROUP:
      UngroupSelection();
      return true;
    case ID_CURVE_COMBINE:
      CombineToCurve();
      return true;
    case ID_CURVE_CONVERT:
      ConvertToCurves();
      return true;
    case ID_CONTOUR_COMBINE:
      CombineContours();
      return true;
    case ID_CONTOUR_SPLIT:
      SplitContours();
      return true;
    case ID_EDIT_SOLID:
      SetSolid();
      return true;
    case ID_TEXT_AUTO_FILL:
      ToggleAutoFill();
      return true;
    default:
      return false;
  }
}

// ---- Delete ----

void CEditCommands::Delete() {
  if (CBlock* edit = m_view->GetEditBlock()) {
    CDocumentChange change(Undo(), Document());
    edit->EditDelete(m_view);
    return;
  }
  if (CountSelected() == 0) return;
  Tracker().Recount();
  Tracker().DeleteSelected();
}

// ---- Grouping ----

void CEditCommands::GroupSelection() {
  CSegArray* blocks = Blocks();
  if (!blocks || CountSelected() < 2) return;
  CDocumentChange change(Undo(), Document());
  Tracker().HideUntilRepaint();
  // The members leave the list together and keep its order in the group; undo takes the group
  // apart, then puts them back at their indices.
  std::vector<CBlockListSplice::Taken> members = TakeOutSelected();
  auto* group = new CGroupBlock;
  for (const CBlockListSplice::Taken& member : members) {
    member.block->m_selected = 0;
    group->AddChild(member.block);
  }
  Record(new CUndoRemoveBlocksRecord(std::move(members), CUndoRemoveBlocksRecord::kGrouped));
  group->m_selected = 1;
  // Appended as a list, so that the views repaint it with the rest rather than draw it at once.
  CSegArray grouped;
  grouped.AddBlock(group);
  Document()->AppendBlocks(grouped);
  grouped.RemoveAll();
  Tracker().Recount();
  Record(new CUndoGroupRecord(group, -1));
  AfterSelectionChange();
}

void CEditCommands::UngroupSelection() {
  CSegArray* blocks = Blocks();
  if (!blocks || CountSelected(kGroupBlock) == 0) return;
  CDocumentChange change(Undo(), Document());
  Tracker().HideUntilRepaint();
  std::vector<CBlockListSplice::Taken> groups =
      CBlockListSplice::TakeOut(*blocks, [](CBlock* block) {
        return block->m_selected == 1 && block->m_type == kGroupBlock;
      });
  for (const CBlockListSplice::Taken& taken : groups) taken.block->Invalidate(m_view, TRUE);
  // The record holds the groups (not their children) until its undo gives them back; undone
  // last, it goes first. Without an undo step it lets them go with this command.
  std::unique_ptr<CUndoRemoveBlocksRecord> groupsRecord(
      new CUndoRemoveBlocksRecord(groups, CUndoRemoveBlocksRecord::kUngrouped));
  if (Recording()) Undo().AppendRecord(groupsRecord.release());
  std::vector<CBlock*> children;
  for (const CBlockListSplice::Taken& taken : groups) {
    auto* group = static_cast<CGroupBlock*>(taken.block);
    // Children are kept in the group's coordinates: its matrix goes into them first.
    bool placed = !group->m_matrix.IsIdentity();
    for (INT_PTR c = 0; c < group->GetChildCount(); ++c) {
      CBlock* child = group->GetChild(c);
      if (!child) continue;
      if (placed) {
        Record(new CUndoTransformRecord(child, group->m_matrix));
        child->Transform(group->m_matrix);
      }
      child->m_selected = 1;
      children.push_back(child);
    }
  }
  CSegArray freed;
  freed.Reserve(static_cast<INT_PTR>(children.size()));
  for (CBlock* child : children) freed.AddBlock(child);
  Record(new CUndoAddBlocksRecord(std::move(children), CUndoAddBlocksRecord::kUngrouped));
  Document()->AppendBlocks(freed);
  freed.RemoveAll();
  AfterSelectionChange();
}

std::vector<CBlockListSplice::Taken> CEditCommands::TakeOutSelected() const {
  return CBlockListSplice::TakeOut(*Blocks(), [](CBlock* block) { return block->m_selected == 1; });
}

// ---- Curves ----

void CEditCommands::TakeCurveCopies(CGroupBlock* curves) {
  CSegArray* blocks = Blocks();
  if (!blocks) return;
  // Each selected block that gives a curve copy leaves the list, all in one pass.
  std::vector<CBlock*> copies;
  std::vector<CBlockListSplice::Taken> converted =
      CBlockListSplice::TakeOut(*blocks, [&copies](CBlock* block) {
        CBlock* curve = block->m_selected == 1 ? block->ToCurve(kEveryColour) : nullptr;
        if (curve) copies.push_back(curve);
        return curve != nullptr;
      });
  for (const CBlockListSplice::Taken& entry : converted) entry.block->Invalidate(m_view, TRUE);
  RecordRemovals(std::move(converted));
  for (CBlock* curve : copies) curves->AddChild(curve);
}

void CEditCommands::AppendSelected(CBlock* block) {
  Document()->AddBlock(block);
  Record(new CUndoInsertRecord(block));
  Tracker().AddToSelection(block);
}

void CEditCommands::CombineToCurve() {
  if (!Blocks() || CountSelected() == 0) return;
  CDocumentChange change(Undo(), Document());
  Tracker().HideUntilRepaint();
  std::unique_ptr<CGroupBlock> curves(new CGroupBlock);
  TakeCurveCopies(curves.get());
  if (curves->GetChildCount() > 0) {
    Tracker().Refresh(nullptr, TRUE);
    CCurveBlock* merged = curves->MergeToCurve(kMergeMask);
    curves.reset();
    AppendSelected(merged);
  }
  AfterSelectionChange();
}

void CEditCommands::ConvertToCurves() {
  if (!Blocks() || CountSelected() == 0) return;
  CDocumentChange change(Undo(), Document());
  Tracker().HideUntilRepaint();
  std::unique_ptr<CGroupBlock> curves(new CGroupBlock);
  TakeCurveCopies(curves.get());
  if (curves->GetChildCount() > 0) {
    Tracker().Refresh(nullptr, TRUE);
    CBlock* result = curves.get();
    // One curve stands for itself, not as a group of one.
    if (curves->GetChildCount() == 1) {
      result = curves->GetChild(0);
      curves->GetChildren().RemoveAll();
    } else {
      curves.release();
    }
    AppendSelected(result);
  }
  AfterSelectionChange();
}

// ---- Contours ----

void CEditCommands::CombineContours() {
  CSegArray* blocks = Blocks();
  if (!blocks || CountSelected(kCurveBlock) < 2) return;
  CDocumentChange change(Undo(), Document());
  Tracker().HideUntilRepaint();
  // The curves leave the list in its order, which the merged curve's sub-paths follow; what else
  // was selected is deselected.
  std::vector<CBlockListSplice::Taken> parts =
      CBlockListSplice::TakeOut(*blocks, [](CBlock* block) {
        return block->m_selected == 1 && block->m_type == kCurveBlock;
      });
  Tracker().Refresh(nullptr, TRUE);
  CGroupBlock group;
  for (const CBlockListSplice::Taken& part : parts) {
    part.block->m_selected = 0;
    part.block->Invalidate(m_view, TRUE);
    group.AddChild(part.block);
  }
  CCurveBlock* merged = group.MergeToCurve(kMergeMask);
  // The removed curves live on in their record while recording, and go at once otherwise.
  group.GetChildren().RemoveAll();
  RecordRemovals(std::move(parts));
  merged->m_selected = 1;
  Document()->AddBlock(merged);
  Record(new CUndoInsertRecord(merged));
  AfterSelectionChange();
}

void CEditCommands::SplitContours() {
  CSegArray* blocks = Blocks();
  if (!blocks || CountSelected(kCurveBlock) == 0) return;
  CDocumentChange change(Undo(), Document());
  Tracker().HideUntilRepaint();
  std::vector<CBlockListSplice::Taken> curves =
      CBlockListSplice::TakeOut(*blocks, [](CBlock* block) {
        return block->m_selected == 1 && block->m_type == kCurveBlock;
      });
  // What stays selected of the rest (no curve) is deselected.
  Tracker().Refresh(nullptr, TRUE);
  CGroupBlock pieces;
  for (const CBlockListSplice::Taken& entry : curves) {
    entry.block->Invalidate(m_view, TRUE);
    static_cast<CCurveBlock*>(entry.block)->SplitSubpaths(&pieces);
  }
  RecordRemovals(std::move(curves));
  CSegArray& split = pieces.GetChildren();
  std::vector<CBlock*> added;
  for (INT_PTR c = 0; c < split.GetSize(); ++c) {
    split.GetBlock(c)->m_selected = 1;
    added.push_back(split.GetBlock(c));
  }
  Record(new CUndoAddBlocksRecord(std::move(added), CUndoAddBlocksRecord::kNew));
  Document()->AppendBlocks(split);
  split.RemoveAll();
  AfterSelectionChange();
}

// ---- Fill and switches ----

void CEditCommands::SetSolid() {
  if (CBlock* edit = m_view->GetEditBlock()) {
    if (edit->m_type != kTextBlock) return;
    CDocumentChange change(Undo(), Document());
    edit->SetAttrBits(m_view, kSolidAttr, kSolidAttr);
    edit->Invalidate(m_view, TRUE);
    return;
  }
  CSegArray* blocks = Blocks();
  if (!blocks || CountSelected() == 0) return;
  CDocumentChange change(Undo(), Document());
  for (INT_PTR i = 0; i < blocks->GetSize(); ++i) {
    CBlock* block = blocks->GetBlock(i);
    if (!block || block->m_selected != 1) continue;
    block->SetAttrBits(m_view, kSolidAttr, kSolidAttr);
    block->Invalidate(m_view, TRUE);
  }
}

void CEditCommands::ToggleAutoFill() {
  BOOL autoFill = !theApp.IsAutoFill();
  theApp.SetAutoFill(autoFill);
  g_appProfile.WriteInt(settings::kSystemParam, settings::kAutoFill, autoFill ? 1 : 0);
  // The menu's check mark follows the setting through the view's command table.
}

void CEditCommands::AfterSelectionChange() {
  Tracker().Recount();
  Tracker().ShowWithRepaint();
  Repaint();
}
