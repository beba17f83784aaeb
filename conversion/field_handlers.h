#ifndef TOMEDESK_CONVERSION_FIELD_HANDLERS_H_
#define TOMEDESK_CONVERSION_FIELD_HANDLERS_H_

#include "state/run_state.h"

// The handlers of the column roles. Each works on the data field in
// FieldText just before it joins LineText: it may rewrite FieldText and
// fills the row slots of its role. Only the ID handler sets DropField.

// Runs the handler of role (nothing for kNone).
void HandleColumnField(RunState& state, ColumnRole role);

// "zustand": "2 - 350 g" -> field "2", RowCondition "2", RowWeight "350";
// "2 - 350g" -> RowWeight "35" (a trailing "g" takes the byte before it
// along). Without " - " only the leading blanks go. A weight text that is
// the lone letter "g" cannot lose two bytes: failure 5.
void HandleCondition(RunState& state);

// "format": "120x190x20" -> "120x190x20 mm (BxHxT)", RowVolume 456000,
// added to VolumeAll. A weight behind " mm (BxHxT) - Gewicht: " moves to
// RowWeight. Only the small "x" separates the numbers; with one "x" the
// depth is the number in front ("120x190" -> 120 * 190 * 120).
void HandleFormat(RunState& state);

// "sparten-nr.": enters the field's number into the category table and
// counts it in CountAll. The field stays as read.
void HandleCategory(RunState& state);

// "ihr preis in euro": RowPrice is the field with its first "," made a
// "." ("12,50" -> "12.50"), or "9999.99" without a comma.
void HandlePrice(RunState& state);

// "bestell-nr": the field and RowOrderNumber lose their leading blanks.
void HandleOrderNumber(RunState& state);

// "gewicht in g": a non-empty field becomes RowWeight; the field and
// UploadWeightText get the whole grams of 1.2 times RowWeight, cut, not
// rounded: "350" -> "420", "333" -> "399", "-5" -> "6".
void HandleWeight(RunState& state);

// "id": RowBookId is the field; the field leaves the row with its
// separator, except a field "id" in any letter case, which stays as an
// empty field.
void HandleBookId(RunState& state);

// "kurzinfo": the field gets ConditionPrefix in front exactly once;
// RowShortInfo holds it without the prefix.
void HandleShortInfo(RunState& state);

#endif  // TOMEDESK_CONVERSION_FIELD_HANDLERS_H_
