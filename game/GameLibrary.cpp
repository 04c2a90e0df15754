// Anchors the game library so it links even before a subsystem has sources of its own.
