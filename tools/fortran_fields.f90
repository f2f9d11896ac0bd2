! Reads fixed-column fields as a FORTRAN program reads them with BLANK='ZERO'. Each input line
! is  kind|format|data|  (kind I or F); each output line is the input line and the value.
program fields
  implicit none
  character(len=200) :: rec, fmt, dat
  integer :: ios, p1, p2, p3, iv
  double precision :: rv
  do
    read(*, '(a)', iostat=ios) rec
    if (ios /= 0) exit
    p1 = index(rec, '|')
    p2 = p1 + index(rec(p1+1:), '|')
    p3 = index(rec, '|', back=.true.)
    fmt = rec(p1+1:p2-1)
    dat = rec(p2+1:p3-1)
    if (rec(1:1) == 'I') then
      read(dat(1:max(p3-p2-1,1)), fmt, blank='zero') iv
      write(*, '(a,i0)') rec(1:p3), iv
    else
      read(dat(1:max(p3-p2-1,1)), fmt, blank='zero') rv
      write(*, '(a,es24.16)') rec(1:p3), rv
    end if
  end do
end program
