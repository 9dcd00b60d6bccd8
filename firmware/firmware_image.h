// A firmware image as the hand's bootloader takes it: whole 2048-byte blocks
// (the last one filled with 0xFF), its CRC-16/MODBUS, and one chunk file per
// block named _0000.bin, _0001.bin, ... in the split folder.
//
// Everything here works on bytes and files only; the window's preparation
// (firmware_preparation.cpp) strings it together and reports to the operator.
#ifndef FIRMWARE_IMAGE_H
#define FIRMWARE_IMAGE_H

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

constexpr int firmware_block_size = 2048;
// The update exchange carries a chunk's index and the chunk count in one byte
// each, so no image may have more chunks than this.
constexpr int firmware_max_chunks = 255;
constexpr qint64 firmware_max_image_bytes = qint64(firmware_max_chunks) * firmware_block_size;
constexpr char firmware_fill_byte = char(0xFF);

// CRC-16/MODBUS: reflected polynomial 0xA001, start 0xFFFF, no final XOR.
quint16 crc16_modbus(const char* data, qint64 size);
quint16 crc16_modbus(const QByteArray& data);

// CRC-16/MODBUS of a whole file, read at once. Writes "CRC校验结果: 0x<hex>"
// to standard output; a file that cannot be opened gives 1 and "无法打开文件"
// on standard error.
quint16 calculate_file_crc16(const QString& path);

// Bytes needed to reach the next whole block (0 when the size already is one).
qint64 firmware_fill_size(qint64 size);
// The image filled with 0xFF up to the next whole block; empty stays empty.
QByteArray pad_firmware_image(const QByteArray& image);
// Chunks an image of `size` bytes is split into.
int firmware_chunk_count(qint64 size);

// "_" + k with at least four digits + ".bin".
QString firmware_chunk_file_name(int k);

enum class SplitFailure { None, OpenInput, CreateFolder, RemoveOld, ReadInput, WriteChunk };

struct SplitResult {
    SplitFailure failure = SplitFailure::None;
    // The file or folder concerned and the system's error text, when failed.
    QString detail;
    // The chunk files this split wrote, bare names in chunk order.
    QStringList written;

    bool ok() const { return failure == SplitFailure::None; }
};

// Writes the input file as 2048-byte chunk files into `output_dir` (a folder
// path ending in "/", created when missing), after removing every regular
// file with the suffix "bin" there. The last chunk is filled with 0xFF. The
// block size is always 2048; the argument is there for the callers' sake.
// Failures also go to the critical stream.
SplitResult split_bin_file(const QString& input_path, const QString& output_dir, int block_size);

#endif
