#ifndef META_TYPES_H
#define META_TYPES_H

// Registers "QVector<int>", "CanFD_Msg*" and "DWORD" for queued signals.
void register_meta_types();

#endif
