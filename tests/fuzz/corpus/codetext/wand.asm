db 1fh,00h,00h,00h,00h,00h,00h,1fh
db 00h,00h,02h,1bh,00h,00h,00h