#pragma once
// What a delivered link message is: bytes from the peer, or one of the link's own notices. The
// notice texts ("COM_OVERRUN_MESSAGE", "COM_INACTIVE %d", "COM_DEAD") stay for display, but a
// consumer tells a notice by its kind, so a peer that sends those texts cannot fake one.
enum class LinkMessageKind { Data, Overrun, Inactive, Dead };
