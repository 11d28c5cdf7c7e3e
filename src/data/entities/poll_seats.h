/** @file A poll of a party's races over the region tree, into a snapshot. */
#pragma once

#include <memory>
#include <vector>

class TParty;
class TPlayer;
class TPollData;
class TPoliticalUnit;

/**
 * Fills a snapshot with a poll of the party's races (the general races for none): each leaf's
 * race copied, blurred by the error unless counted, seats allocated and summed into a cleared
 * national copy, candidate by candidate in the players' order; the root's aggregate sub-units
 * copied unchanged; the national copy last. Nothing without a snapshot or a region tree.
 */
void ComputePollSeats(TPollData* snapshot, TPoliticalUnit* root, const std::vector<std::unique_ptr<TPlayer>>& players,
                      int error, TParty* party);
